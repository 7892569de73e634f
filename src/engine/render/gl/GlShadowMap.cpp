/*
 * Renders the light's depth map in two layers: a lasting map of the casters at rest, and one of
 * two frame maps that receives a copy of it plus the moving casters. Each render() first fits the
 * projection, because the signature of the still layer and the rectangles of the moving casters
 * both depend on that matrix. It then sorts the casters, redraws the still layer if its signature
 * changed, switches frame maps, repairs the chosen one from the still layer and draws the moving
 * casters on top. The signature also tells a frame map whether its copy is out of date.
 */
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

namespace {

// A depth texture for comparison lookups with its framebuffer.
void make_depth_target(int size, GLuint& texture, GLuint& fbo) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits resolve well under a millimetre over a course's depth and halve what a
    // software rasteriser clears, copies and writes every frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // With comparison switched on below, linear filtering blends the results of neighbouring depth
    // tests rather than the depths themselves, which softens shadow edges. A filter without
    // mipmaps is also needed because only level 0 exists.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so colour output and reads are switched off; desktop GL 3.3
    // can otherwise count the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// FNV-1a over raw bytes.
void mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

// Needs a current GL context, as does the destructor. All three maps get the same size and format,
// which both ways of copying in copy_still() rely on.
GlShadowMap::GlShadowMap(int size) : size_(size) {
    copy_image_ = gl::has_copy_image();
    for (FrameMap& f : frames_) make_depth_target(size, f.texture, f.fbo);
    make_depth_target(size, still_texture_, still_fbo_);
}

GlShadowMap::~GlShadowMap() {
    const GLuint fbos[] = {frames_[0].fbo, frames_[1].fbo, still_fbo_};
    const GLuint textures[] = {frames_[0].texture, frames_[1].texture, still_texture_};
    glDeleteFramebuffers(3, fbos);
    glDeleteTextures(3, textures);
}

void GlShadowMap::fit(const Light& light, const std::vector<Caster>& casters) {
    // Only the light's rotation counts: a directional light has no position, and the fitted bounds
    // place the map instead.
    const Mat4 light_view = Mat4::rotation(light.node().rotation().inverse());
    // The box starts inside out so that the first corner sets both ends. With no casters it would
    // stay that way, which is why render() returns before calling this on an empty list.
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
    // a map that moved with every ball would make the shadow edges crawl (and the still
    // part would have to be drawn again).
    constexpr float kStep = 1.0f;
    // Each end goes to a whole unit and then one further: a low end of 2.3 becomes 1 and a high
    // end of 7.6 becomes 9. The low end stays at 1 for as long as it lies from 2 up to just below
    // 3.
    auto down = [](float v) { return std::floor(v / kStep) * kStep - kStep; };
    auto up = [](float v) { return std::ceil(v / kStep) * kStep + kStep; };
    lo = {down(lo.x), down(lo.y), down(lo.z)};
    hi = {up(hi.x), up(hi.y), up(hi.z)};
    // Square texels, so shadows are as sharp across as along.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // The shorter side is widened evenly about its centre. Bounds of 8 by 5 units give an 8 by 8
    // map, and at 2048 texels each texel then covers 1/256 of a unit.
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    const Mat4 proj = Mat4::orthographic(cx - extent * 0.5f, cx + extent * 0.5f, cy - extent * 0.5f,
                                         cy + extent * 0.5f, lo.z, hi.z);
    light_view_proj_ = proj * light_view;
    texel_world_ = extent / static_cast<float>(size_);
}

uint64_t GlShadowMap::still_signature(const std::vector<Caster>& casters, size_t end) const {
    uint64_t h = 14695981039346656037ull;
    // The matrix is part of the signature because a refitted map puts even unmoved casters on
    // other texels.
    mix(h, light_view_proj_.data(), sizeof(float) * 16);
    for (size_t i = 0; i < end; ++i) {
        const Caster& c = casters[i];
        mix(h, &c.mesh, sizeof c.mesh);
        mix(h, &c.mesh->version, sizeof c.mesh->version);
        mix(h, &c.double_sided, sizeof c.double_sided);
        mix(h, c.model.data(), sizeof(float) * 16);
    }
    // Zero is reserved for "nothing drawn yet", so a hash that happens to be zero is moved to 1.
    return h == 0 ? 1 : h;
}

void GlShadowMap::draw(std::vector<Caster>& casters, size_t first, size_t end, GlProgram& program,
                       RenderStats& stats) {
    // Instances are numbered from `first`, so a run starting at caster 43 of a range starting at
    // 40 binds from instance 3. An empty range uploads nothing to draw and skips the loop.
    instances_.resize(end - first);
    for (size_t i = first; i < end; ++i) {
        std::memcpy(instances_[i - first].model, casters[i].model.data(),
                    sizeof instances_[0].model);
    }
    instance_buffer_.upload(instances_);
    program.use();
    program.set("u_light_view_proj", light_view_proj_);
    for (size_t b = first; b < end;) {
        const size_t e = begin_caster_run(casters, b, end);
        const Caster& c = casters[b];
        // The small form is used here whenever there is one, whatever its pixel threshold; the
        // first caster's choice serves the whole run.
        const GlMeshCache::Entry& mesh = c.small ? *c.small : *c.mesh;
        glBindVertexArray(mesh.vao);
        instance_buffer_.bind(b - first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(e - b));
        ++stats.draw_calls;
        stats.triangles += mesh.index_count / 3 * static_cast<int>(e - b);
        b = e;
    }
    glBindVertexArray(0);
}

// Expects `b` < `end` and casters already sorted, since only neighbours are joined. It switches
// culling on or off but leaves which face is culled, and the winding, to the caller.
size_t GlShadowMap::begin_caster_run(const std::vector<Caster>& casters, size_t b, size_t end) {
    size_t e = b + 1;
    while (e < end && casters[e].mesh == casters[b].mesh &&
           casters[e].double_sided == casters[b].double_sided) {
        ++e;
    }
    // One-sided casters: the faces the light meets cover the shadow.
    if (casters[b].double_sided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    return e;
}

void GlShadowMap::copy_still(const FrameMap& frame, const Texels& r) {
    // A plain copy where the driver has one; a blit draws every texel through the
    // rasteriser, which a software driver feels.
    if (copy_image_) {
        gl::copy_image_2d(still_texture_, frame.texture, r.x, r.y, r.w, r.h);
        return;
    }
    // The blit obeys the scissor test, which render() has turned off by now. Depth can only be
    // blitted with GL_NEAREST and between matching formats.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.fbo);
    glBlitFramebuffer(r.x, r.y, r.x + r.w, r.y + r.h, r.x, r.y, r.x + r.w, r.y + r.h,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

GlShadowMap::Texels GlShadowMap::texels_of(const Caster& c) const {
    // The projection is orthographic, so the transformed corners are already in the -1 to 1 range
    // without a divide by w.
    const Mat4 to_map = light_view_proj_ * c.model;
    const Vec3 bmin = c.mesh->bounds_min, bmax = c.mesh->bounds_max;
    constexpr float kInf = std::numeric_limits<float>::max();
    float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? bmax.x : bmin.x, (i & 2) ? bmax.y : bmin.y,
                          (i & 4) ? bmax.z : bmin.z};
        const Vec3 p = to_map.transform_point(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const float half = static_cast<float>(size_) * 0.5f;
    auto texel = [&](float ndc, float round_by) {
        const float t = std::floor((ndc + 1.0f) * half + round_by);
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size_)));
    };
    // The start is one texel early and the end, which is exclusive, one texel late. On a 1024 map,
    // x from 0 to 0.1 lands on 512 to 563.2, giving 511 to 565: a width of 54. Clamping leaves
    // bounds wholly off the map with zero width or height, which restore() skips.
    const int tx0 = texel(x0, -1.0f), ty0 = texel(y0, -1.0f);
    const int tx1 = texel(x1, 2.0f), ty1 = texel(y1, 2.0f);
    return {tx0, ty0, std::max(tx1 - tx0, 0), std::max(ty1 - ty0, 0)};
}

void GlShadowMap::restore(FrameMap& frame) {
    // Equal signatures also mean an equal projection, so the rectangles recorded earlier still
    // mark the right texels. After any change they might not, and the whole map is copied.
    if (frame.still != still_drawn_) {
        copy_still(frame, {0, 0, size_, size_});
        frame.still = still_drawn_;
    } else {
        for (const Texels& r : frame.drawn) {
            if (r.w > 0 && r.h > 0) copy_still(frame, r);
        }
    }
    frame.drawn.clear();
}

bool GlShadowMap::render(const Light& light, std::vector<Caster>& casters, GlProgram& program,
                         RenderStats& stats) {
    if (casters.empty()) return false;
    fit(light, casters);
    // Still casters first, each part grouped by mesh for instancing.
    std::stable_sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
        // Still casters must form one block at the front, since `still_end` splits the list at the
        // first moving one. The stable sort keeps equal casters in their incoming order, which
        // matters because the signature depends on order.
        if (a.moving != b.moving) return b.moving;
        if (a.double_sided != b.double_sided) return b.double_sided;
        return a.mesh < b.mesh;
    });
    const auto still_end = static_cast<size_t>(
        std::find_if(casters.begin(), casters.end(), [](const Caster& c) { return c.moving; }) -
        casters.begin());

    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);  // without the test GL writes no depth at all
    glDepthFunc(GL_LEQUAL);
    // Clearing depth obeys the depth mask too, so this has to come before the glClear below.
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so lit surfaces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    // Closed shapes cast through their lit side alone; the back faces would only double
    // the work.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const uint64_t signature = still_signature(casters, still_end);
    if (signature != still_drawn_) {
        glBindFramebuffer(GL_FRAMEBUFFER, still_fbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        draw(casters, 0, still_end, program, stats);
        still_drawn_ = signature;
        ++still_redraws_;
    }
    // From here texture() names the map being drawn. Its recorded rectangles date from two renders
    // ago, when it last had its turn.
    current_ ^= 1;
    FrameMap& frame = frames_[current_];
    restore(frame);
    // Recorded after restore(), which empties the list, so that this map's next turn can erase
    // what is drawn now.
    for (size_t i = still_end; i < casters.size(); ++i)
        frame.drawn.push_back(texels_of(casters[i]));
    // Bound again because restore() may have left other framebuffers bound, or none.
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    draw(casters, still_end, casters.size(), program, stats);

    // Culling and offset are switched off again, while the viewport, depth state and clockwise
    // winding stay as set above for the caller to replace.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace eng
