#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/gl/GlBatches.h"
#include "engine/render/gl/GlMeshCache.h"

namespace eng {

class GlProgram;
class Light;
struct RenderStats;

// The directional light's depth map, fitted around the shadow casters so the course gets
// the whole resolution.
class GlShadowMap {
  public:
    struct Caster {
        Mat4 model;
        const GlMeshCache::Entry* mesh;
        bool double_sided;  // casts from both faces
    };

    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Draws the casters' depth as `light` sees them; leaves the framebuffer unbound.
    // Returns false (no shadows) when there is nothing to cast.
    // Sorts `casters` by mesh, one instanced draw per mesh.
    bool render(const Light& light, std::vector<Caster>& casters, GlProgram& program,
                RenderStats& stats);

    // World to shadow-map clip space.
    const Mat4& matrix() const { return light_view_proj_; }
    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    // World units covered by one texel.
    float texel_world_size() const { return texel_world_; }

  private:
    int size_;
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    Mat4 light_view_proj_;
    float texel_world_ = 0.0f;
    GlInstanceBuffer instance_buffer_;
    std::vector<GlInstance> instances_;
};

}  // namespace eng
