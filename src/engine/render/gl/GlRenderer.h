#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlBatches.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShadowMap.h"

namespace eng {

class Engine;
class GlProgram;
class Window;
struct GlRenderTarget;
struct Material;

// OpenGL 3.3 core (or ES 3.0) renderer drawing into the window's context: sky gradient,
// lit meshes with the sun's shadow map, camera-facing line ribbons, transparent surfaces
// last, far to near.
class GlRenderer : public Renderer {
  public:
    // Throws std::runtime_error when the shaders do not build.
    GlRenderer(Engine& engine, Window& window);
    ~GlRenderer() override;

    bool is_null() const override { return false; }
    int screen_width() const override;
    int screen_height() const override;
    void render_camera(Camera& camera) override;
    void read_pixels(int x, int y, int width, int height, Image& into, int dest_x,
                     int dest_y) override;
    void render() override;
    void end_frame() override;
    void finish() override { glFinish(); }
    // Multisampling of the screen's pictures and of render targets (0: none).
    int screen_samples() const { return screen_samples_; }
    int target_samples() const { return target_samples_; }
    // The shadow map of the screen's cameras (the pictures' own may be finer).
    const GlShadowMap& shadow_map() const { return *screen_shadows_->map; }

  protected:
    void save_screen(const std::filesystem::path& path) override;

  private:
    // A shadow map and what it was last drawn for: once per frame and culling mask.
    struct ShadowSlot {
        std::unique_ptr<GlShadowMap> map;
        uint64_t frame = UINT64_MAX;
        uint32_t mask = 0;
        bool ready = false;
        std::vector<GlShadowMap::Caster> casters;  // as last drawn, grouped by mesh
    };
    // A compiled variant of lit.frag (see there) and the camera pass whose uniforms it holds.
    struct LitVariant {
        std::unique_ptr<GlProgram> program;
        uint64_t pass = 0;
    };
    // What the camera being drawn gives every lit variant.
    struct Pass {
        const Camera* camera = nullptr;
        Mat4 view_proj;
        const ShadowSlot* shadows = nullptr;
        int shadow_taps = 0;  // for receivers: 1 on the screen, 4 in pictures, 0 without a map
        // Flat grounds get the casters laid onto them (see draw_ground_shadows) rather than
        // a lookup.
        bool ground_shadows = false;
        uint64_t serial = 0;
        Vec3 eye;
        // Pixels a world unit covers one unit in front of the camera (perspective) or at
        // any distance (orthographic).
        float pixels_per_unit = 0.0f;
        bool orthographic = false;
    };
    void prepare_shadows(ShadowSlot& slot, uint32_t culling_mask);
    void clear(const Camera& camera);
    void draw_sky(const Mat4& view_proj);
    // Binds the variant for `material` (null: unlit) with this pass's uniforms set; with
    // `projected`, the variant that draws the casters laid onto that flat ground.
    // `tube` picks the widened, coverage-blended form for a glossy thin tube (see lit.frag).
    GlProgram& use_lit(const Material* material, bool projected = false, bool tube = false);
    // Each flat ground among the opaque batches gets every caster's shadow laid onto it
    // along the light, drawn in the ground's own shadowed look over the ground.
    void draw_ground_shadows(const std::vector<GlBatch>& batches);
    void set_scene_uniforms(GlProgram& p);
    enum class Pick { All, AllButTubes, Tubes };
    void draw_batches(const std::vector<GlBatch>& batches, Pick pick);
    // Draws one placement of a mesh with a far form: each run of sections near or far as
    // its detail looks from the camera.
    void draw_sections(const GlMeshCache::Entry& mesh, const GlInstance& instance);
    // Whether `mesh` at `model` looks fewer than `pixels` across (the diagonal of its
    // bounds) from this pass's camera.
    bool looks_smaller_than(const GlMeshCache::Entry& mesh, const Mat4& model, float pixels) const;
    void draw_lines(const Camera& camera);
    // The framebuffer that stands for the screen: the window's own, or a multisampled one
    // that present_screen() copies into it.
    GLuint screen_framebuffer();
    void present_screen();

    Engine& engine_;
    Window& window_;
    int screen_samples_ = 0;
    int target_samples_ = 0;
    bool software_ = false;  // a software rasteriser draws
    std::unique_ptr<GlRenderTarget> screen_;
    bool in_frame_ = false;
    std::unordered_map<int, LitVariant> lit_variants_;
    Pass pass_;
    std::unique_ptr<GlProgram> shadow_program_;
    std::unique_ptr<GlProgram> sky_;
    GlMeshCache meshes_;
    ShadowSlot picture_shadows_;
    ShadowSlot own_screen_shadows_;  // used when the screen's map is coarser
    ShadowSlot* screen_shadows_ = &picture_shadows_;
    GLuint empty_vao_ = 0;
    GLuint line_vao_ = 0;
    GLuint line_vbo_ = 0;
    uint64_t frame_ = 0;
    // The shadow map is drawn once per frame and culling mask.
    std::vector<GlDraw> opaque_;
    std::vector<GlDraw> transparent_;
    std::vector<GlInstance> instances_;
    std::vector<GlBatch> opaque_batches_;
    std::vector<GlBatch> transparent_batches_;
    GlInstanceBuffer instance_buffer_;
    std::vector<GlInstance> ground_instances_;
    std::vector<const GlMeshCache::Entry*> ground_forms_;  // each caster's, as seen
    GlInstanceBuffer ground_instance_buffer_;
    // Where each caster stood when the shadow map was last drawn.
    struct Placement {
        Mat4 model;
        uint64_t version = 0;
        uint64_t seen = 0;
        bool moving = true;  // as decided in frame `seen`
    };
    std::unordered_map<const MeshRenderer*, Placement> placements_;
};

}  // namespace eng
