#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlBatches.h"
#include "engine/render/gl/GlMeshCache.h"

namespace eng {

class GlProgram;
class Light;
struct RenderStats;

// The directional light's depth map, fitted around the shadow casters so the course gets
// the whole resolution.
//
// Most of what casts is the course itself, which stands still: its depth is kept in a map
// of its own and drawn again only when it changes. The moving casters (balls, elevator
// boxes, flaps) are drawn over a copy of it. Two such frame maps take turns, so drawing one
// need not wait for the frame before to finish reading the other; and a frame map is not
// copied whole each time, only where its moving casters were the last time it was drawn.
class GlShadowMap {
  public:
    struct Caster {
        Mat4 model;
        const GlMeshCache::Entry* mesh;
        const GlMeshCache::Entry* small;  // the mesh's small form, if it has one; else null
        float small_below_pixels;         // where that is drawn instead (Mesh::small_form)
        bool double_sided;                // casts from both faces
        bool moving;                      // placed differently than in the frame before
    };
    // Where the run of casters from `b` (before `end`) that share its mesh and sidedness
    // ends: one instanced draw. Sets face culling for that run.
    static size_t begin_caster_run(const std::vector<Caster>& casters, size_t b, size_t end);

    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Draws the casters' depth as `light` sees them; leaves the framebuffer unbound.
    // Returns false (no shadows) when there is nothing to cast. Reorders `casters`.
    bool render(const Light& light, std::vector<Caster>& casters, GlProgram& program,
                RenderStats& stats);

    // World to shadow-map clip space.
    const Mat4& matrix() const { return light_view_proj_; }
    GLuint texture() const { return frames_[current_].texture; }
    int size() const { return size_; }
    // World units covered by one texel.
    float texel_world_size() const { return texel_world_; }
    // How often the still part was drawn again (tests).
    int still_redraws() const { return still_redraws_; }

  private:
    // A rectangle of texels.
    struct Texels {
        int x, y, w, h;
    };
    struct FrameMap {
        GLuint fbo = 0;
        GLuint texture = 0;
        uint64_t still = 0;         // the still map's signature it was copied from; 0: none
        std::vector<Texels> drawn;  // where moving casters were drawn over the copy
    };
    // The texels a caster can cover: its bounds as the light sees them, a texel wider.
    Texels texels_of(const Caster& c) const;
    // Makes `frame` the still map again wherever it may differ.
    void restore(FrameMap& frame);
    void fit(const Light& light, const std::vector<Caster>& casters);
    // Draws casters [first, end) into the bound framebuffer, one instanced draw per mesh.
    void draw(std::vector<Caster>& casters, size_t first, size_t end, GlProgram& program,
              RenderStats& stats);
    void copy_still(const FrameMap& frame, const Texels& r);
    uint64_t still_signature(const std::vector<Caster>& casters, size_t end) const;

    int size_;
    FrameMap frames_[2];
    int current_ = 0;
    GLuint still_fbo_ = 0;
    GLuint still_texture_ = 0;
    uint64_t still_drawn_ = 0;  // signature of what the still map holds; 0: nothing yet
    int still_redraws_ = 0;
    bool copy_image_ = false;
    Mat4 light_view_proj_;
    float texel_world_ = 0.0f;
    GlInstanceBuffer instance_buffer_;
    std::vector<GlInstance> instances_;
};

}  // namespace eng
