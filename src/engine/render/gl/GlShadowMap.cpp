#include "engine/render/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Node.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {

GlShadowMap::GlShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits resolve well under a millimetre over a course's depth and halve what a
    // software rasteriser clears and writes every frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
}

bool GlShadowMap::render(const Light& light, std::vector<Caster>& casters, GlProgram& program,
                         RenderStats& stats) {
    if (casters.empty()) return false;
    const Quat rot = light.node().rotation();
    const Mat4 light_view = Mat4::rotation(rot.inverse());

    constexpr float kInf = std::numeric_limits<float>::max();
    Vec3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
    for (const Caster& c : casters) {
        const Mat4 to_light = light_view * c.model;
        const Vec3 bmin = c.mesh->bounds_min, bmax = c.mesh->bounds_max;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? bmax.x : bmin.x, (i & 2) ? bmax.y : bmin.y,
                              (i & 4) ? bmax.z : bmin.z};
            const Vec3 p = to_light.transform_point(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    // Whole steps keep the map still while balls roll around inside the course's bounds;
    // a map that moved with every ball would make the shadow edges crawl.
    constexpr float kStep = 1.0f;
    auto down = [](float v) { return std::floor(v / kStep) * kStep - kStep; };
    auto up = [](float v) { return std::ceil(v / kStep) * kStep + kStep; };
    lo = {down(lo.x), down(lo.y), down(lo.z)};
    hi = {up(hi.x), up(hi.y), up(hi.z)};
    // Square texels, so shadows are as sharp across as along.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    const Mat4 proj = Mat4::orthographic(cx - extent * 0.5f, cx + extent * 0.5f, cy - extent * 0.5f,
                                         cy + extent * 0.5f, lo.z, hi.z);
    light_view_proj_ = proj * light_view;
    texel_world_ = extent / static_cast<float>(size_);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);  // without the test GL writes no depth at all
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    std::stable_sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
        if (a.double_sided != b.double_sided) return b.double_sided;
        return a.mesh < b.mesh;
    });
    instances_.resize(casters.size());
    for (size_t i = 0; i < casters.size(); ++i) {
        std::memcpy(instances_[i].model, casters[i].model.data(), sizeof instances_[i].model);
    }
    instance_buffer_.upload(instances_);
    // Closed shapes cast through their lit side alone; the back faces would only double
    // the work.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    program.use();
    program.set("u_light_view_proj", light_view_proj_);
    for (size_t first = 0; first < casters.size();) {
        size_t end = first + 1;
        while (end < casters.size() && casters[end].mesh == casters[first].mesh &&
               casters[end].double_sided == casters[first].double_sided) {
            ++end;
        }
        const GlMeshCache::Entry& mesh = *casters[first].mesh;
        if (casters[first].double_sided) glDisable(GL_CULL_FACE);
        glBindVertexArray(mesh.vao);
        instance_buffer_.bind(first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        ++stats.draw_calls;
        stats.triangles += mesh.index_count / 3 * static_cast<int>(end - first);
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace eng
