#include "engine/render/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {

GlShadowMap::GlShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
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

bool GlShadowMap::render(const Light& light, const std::vector<Caster>& casters, GlProgram& program,
                         RenderStats& stats) {
    if (casters.empty()) return false;
    const Quat rot = light.node().rotation();
    const Mat4 light_view = Mat4::rotation(rot.inverse());

    constexpr float kInf = std::numeric_limits<float>::max();
    Vec3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
    for (const Caster& c : casters) {
        const Mat4 to_light = light_view * c.model;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? c.bounds_max.x : c.bounds_min.x,
                              (i & 2) ? c.bounds_max.y : c.bounds_min.y,
                              (i & 4) ? c.bounds_max.z : c.bounds_min.z};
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
    program.use();
    for (const Caster& c : casters) {
        program.set("u_light_mvp", light_view_proj_ * c.model);
        glBindVertexArray(c.vao);
        glDrawElements(GL_TRIANGLES, c.index_count, GL_UNSIGNED_INT, nullptr);
        ++stats.draw_calls;
        stats.triangles += c.index_count / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace eng
