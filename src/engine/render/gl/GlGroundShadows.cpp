#include <cstring>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderer.h"

// Shadows on a flat ground, laid onto it along the light. A rail's tube is narrower than a
// texel of any shadow map a software rasteriser can afford, so its looked-up shadow breaks
// into dots; the tube itself, flattened onto the ground and drawn there, gives an unbroken
// shadow at the screen's own resolution, and the ground no longer pays for a lookup at each
// of its pixels (most of the screen).
//
// Each caster is drawn flattened onto the ground's plane with the ground's look fully
// shadowed, blended with GL_MIN: the shadowed ground is darker than the lit one in every
// channel, so overlapping casters (the two faces of a flap, a ball on a rail) darken a
// pixel once, and no stencil is needed.

namespace eng {

namespace {

// Thin tubes are widened, where they are far, to this many pixels across their shadow.
constexpr float kThinShadowPixels = 1.5f;

}  // namespace

void GlRenderer::draw_ground_shadows(const std::vector<GlBatch>& batches) {
    const std::vector<GlShadowMap::Caster>& casters = pass_.shadows->casters;
    if (casters.empty()) return;
    bool any = false;
    for (const GlBatch& b : batches) any = any || b.material->flat_ground;
    if (!any) return;

    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);  // in front of the ground it lies on
    glEnable(GL_BLEND);
    glBlendEquation(GL_MIN);
    glBlendFunc(GL_ONE, GL_ONE);
    glCullFace(GL_BACK);
    for (const GlBatch& ground : batches) {
        const Material& m = *ground.material;
        if (!m.flat_ground) continue;
        for (size_t g = ground.first; g < ground.first + ground.count; ++g) {
            const GlInstance& floor = instances_[g];
            // Seen from below, the ground is culled; so are the shadows on it.
            if (pass_.eye.y < floor.model[13]) continue;
            ground_instances_.resize(casters.size());
            ground_forms_.resize(casters.size());
            for (size_t i = 0; i < casters.size(); ++i) {
                const GlShadowMap::Caster& c = casters[i];
                GlInstance& in = ground_instances_[i];
                std::memcpy(in.model, c.model.data(), sizeof in.model);
                std::memcpy(in.colour, floor.colour, sizeof in.colour);
                normal_matrix_of(c.model, in.normal_matrix);
                // A small caster's shadow is about its own size on the screen.
                const bool small =
                    c.small && looks_smaller_than(*c.mesh, c.model, c.small_below_pixels);
                ground_forms_[i] = small ? c.small : c.mesh;
            }
            ground_instance_buffer_.upload(ground_instances_);
            GlProgram& p = use_lit(&m, true);
            p.set_rgb("u_emission_lin", Color::black());
            p.set("u_grid_spacing", m.grid_spacing);
            p.set("u_ground_y", floor.model[13]);
            for (size_t b = 0; b < casters.size();) {
                size_t e = GlShadowMap::begin_caster_run(casters, b, casters.size());
                // Near and far ones of a run may be drawn in different forms.
                for (size_t i = b + 1; i < e; ++i) {
                    if (ground_forms_[i] != ground_forms_[b]) {
                        e = i;
                        break;
                    }
                }
                const GlMeshCache::Entry& mesh = *ground_forms_[b];
                p.set("u_thin_radius", mesh.detail * 0.5f);
                p.set("u_thin_pixels", mesh.detail > 0.0f ? kThinShadowPixels : 0.0f);
                glBindVertexArray(mesh.vao);
                ground_instance_buffer_.bind(b);
                // A tube's coarse form casts the same band.
                GLsizei first = 0, count = mesh.index_count;
                if (!mesh.sections.empty()) {
                    const GlMeshCache::Section& s0 = mesh.sections.front();
                    const GlMeshCache::Section& s1 = mesh.sections.back();
                    first = s0.coarse_first;
                    count = s1.coarse_first + s1.coarse_count - s0.coarse_first;
                }
                glDrawElementsInstanced(
                    GL_TRIANGLES, count, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(GLuint)),
                    static_cast<GLsizei>(e - b));
                ++frame_stats().draw_calls;
                frame_stats().triangles += count / 3 * static_cast<int>(e - b);
                b = e;
            }
        }
    }
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

}  // namespace eng
