/*
 * Draws a camera's picture with OpenGL and brings the screen's picture to the window.
 * render_camera gathers the visible meshes, turns them into instanced batches and draws them in a
 * fixed order: opaque surfaces, shadows laid on the ground, tubes, sky, lines, then transparent
 * surfaces. What these steps share sits in pass_, which must be filled before they call use_lit,
 * since a shader variant takes its scene uniforms from there once per pass. Shadow maps live in
 * slots and are redrawn when the frame or culling mask changes. A multisampled screen is drawn
 * into its own target, which present_screen copies to the window.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Ribbon.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/image/Image.h"
#include "engine/window/Window.h"

// Sections: set-up and the screen (render, present, end_frame); one camera's picture
// (shadows, clear, sky, lit batches and far-form sections, line ribbons); the screenshot.

namespace eng {

namespace {

// Texels a side. A software rasteriser samples a coarser map much faster (the finer one no
// longer fits its caches), and the ground, most of any picture, takes its shadows laid on
// rather than from the map: there the screen's map is coarser still, the pictures' finer.
constexpr int kShadowMapSize = 2048;
constexpr int kSoftwarePictureShadowMapSize = 1024;
constexpr int kSoftwareScreenShadowMapSize = 768;
// render_camera binds the shadow map to this unit and set_scene_uniforms points the sampler at it;
// the two must agree.
constexpr GLint kShadowUnit = 0;
// From here on a highlight would be too faint to see; such surfaces take the cheap path.
constexpr float kMatteRoughness = 0.85f;
// A far form's section is drawn coarse where its detail covers fewer pixels than this.
constexpr float kCoarseBelowPixels = 2.0f;
// Below this height of the sun (the sine of its elevation) laid-on shadows would stretch
// to the horizon; flat grounds then look their shadows up like everything else.
constexpr float kLowestGroundShadowSun = 0.1f;

// Handed to glViewport and glScissor as it is, so y counts up from the bottom.
struct PixelBox {
    int x, y, w, h;
};

// Rounds the edges, not the width, so that neighbouring rectangles meet without a gap or overlap.
// Two cameras sharing a 201 pixel wide window at 100.5 both round that edge to 101 and get 101 and
// 100 pixels.
PixelBox to_pixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x_max()));
    const int y1 = static_cast<int>(std::lround(r.y_max()));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Colours as seen (sRGB) to linear light, with the shaders' gamma of 2; an intensity
// scales the light, not the colour as seen.
Color linear(Color c, float intensity = 1.0f) {
    // A channel of 0.5 becomes 0.25, and 0.5 again with an intensity of 2. A negative intensity
    // counts as 0, and alpha is left alone.
    const float k = std::max(intensity, 0.0f);
    return {c.r * c.r * k, c.g * c.g * k, c.b * c.b * k, c.a};
}

// The sun's colour as seen in the sky shader.
Color seen(Color c, float intensity) {
    // The root is there because intensity scales light, and light is the square of the colour as
    // seen: an intensity of 4 doubles the result, whose square is then four times as large.
    const float k = std::sqrt(std::max(intensity, 0.0f));
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Software rasterisers draw the thin tubes of a course several times slower with
// multisampling, which costs the frame rate on machines without a GPU (a browser's
// SwiftShader as much as llvmpipe); pictures (render targets, drawn once) keep it.
// ROLLWAY_SCREEN_SAMPLES overrides the choice for the screen. Returns whether the driver is
// a software rasteriser.
bool choose_samples(const std::string& name, int wanted, int& screen, int& target) {
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    target = std::clamp(wanted, 0, static_cast<int>(max_samples));
    // One sample is no multisampling, and 0 is the value the rest of the renderer tests for.
    if (target == 1) target = 0;
    const bool software =
        name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
        name.find("SwiftShader") != std::string::npos || name.find("Software") != std::string::npos;
    screen = software ? 0 : target;
    if (const char* forced = std::getenv("ROLLWAY_SCREEN_SAMPLES")) {
        // atoi gives 0 for text that is not a number, which turns multisampling off. With a driver
        // limit of 8, a value of 16 becomes 8.
        screen = std::clamp(std::atoi(forced), 0, static_cast<int>(max_samples));
    }
    if (screen == 1) screen = 0;
    return software;
}

// The largest stretch of a placement, so that detail and spheres are not underrated.
float largest_stretch(const Mat4& model) {
    // The first three columns are the mesh's axes after placement, so their lengths are the
    // stretch along each. A placement scaled by (1, 3, 2) gives 3.
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c) {
        scale = std::max(scale, Vec3{model.m[c][0], model.m[c][1], model.m[c][2]}.length());
    }
    return scale;
}

}  // namespace

// Queries the driver and creates GL objects at once, so the window's context must already be
// current. The sample counts are settled first because the choice of shadow maps depends on
// whether the driver is a software one.
GlRenderer::GlRenderer(Engine& engine, Window& window) : engine_(engine), window_(window) {
    const std::string driver = gl::renderer_name();
    software_ = choose_samples(driver, window.wanted_samples(), screen_samples_, target_samples_);
    if (software_) {
        // The pictures' map only once a picture is drawn: a play session draws none.
        own_screen_shadows_.map = std::make_unique<GlShadowMap>(kSoftwareScreenShadowMapSize);
        screen_shadows_ = &own_screen_shadows_;
    } else {
        picture_shadows_.map = std::make_unique<GlShadowMap>(kShadowMapSize);
    }
    engine.log().info("OpenGL: " + driver + ", " + std::to_string(screen_samples_) +
                      "x multisampling on screen, " + std::to_string(target_samples_) +
                      "x in pictures");
    // One lit variant now, so a shader that does not build shows at start-up; the others
    // are compiled on first use (each costs a software rasteriser some milliseconds).
    use_lit(nullptr);
    shadow_program_ = std::make_unique<GlProgram>(engine.text(), "shadow.vert", "shadow.frag");
    sky_ = std::make_unique<GlProgram>(engine.text(), "sky.vert", "sky.frag");
    // The core profile does not draw without a vertex array, so draw_sky binds this one although
    // it holds no attributes.
    glGenVertexArrays(1, &empty_vao_);
    glGenVertexArrays(1, &line_vao_);
    glGenBuffers(1, &line_vbo_);
    glBindVertexArray(line_vao_);
    // Attribute pointers remember the array buffer bound when they are set, so the line buffer is
    // bound before the layout is described. draw_lines can then refill the buffer without
    // describing it again.
    glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
    GlMeshCache::describe_layout();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// While in_frame_ is set, render_camera does not present the screen itself; the window gets one
// copy after the last camera instead of one per camera.
void GlRenderer::render() {
    in_frame_ = true;
    Renderer::render();
    in_frame_ = false;
    present_screen();
}

// Returns 0, the window's own framebuffer, when the screen has no multisampling. Otherwise the
// target is made at first use and again when the drawable size changes; the size is kept at 1 or
// more because a framebuffer of size 0 would be incomplete.
GLuint GlRenderer::screen_framebuffer() {
    if (screen_samples_ == 0) return 0;
    const int w = std::max(screen_width(), 1), h = std::max(screen_height(), 1);
    if (!screen_ || screen_->width != w || screen_->height != h) {
        screen_.reset();  // the old one's memory first
        screen_ = std::make_unique<GlRenderTarget>(w, h, 24, screen_samples_);
    }
    return screen_->draw_framebuffer();
}

// Blits straight from the framebuffer that was drawn into, which resolves the samples on the way,
// so resolve() is not needed for the screen. Nothing happens when cameras draw directly into the
// window or none has drawn to the screen yet.
void GlRenderer::present_screen() {
    if (!screen_ || screen_samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->draw_framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_->width, screen_->height, 0, 0, screen_->width, screen_->height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Makes GL calls, so the context must still be current here.
GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteVertexArrays(1, &line_vao_);
    glDeleteBuffers(1, &line_vbo_);
}

int GlRenderer::screen_width() const {
    return window_.drawable_width();
}
int GlRenderer::screen_height() const {
    return window_.drawable_height();
}

void GlRenderer::end_frame() {
    Renderer::end_frame();
    ++frame_;
    if (frame_ % 120 == 0) {
        // Runs after frame_ has moved on: caster lists may still point at entries freed here, but
        // their slots now carry an old frame number and are refilled before they are used again.
        meshes_.collect_garbage();
        // Forgets renderers that have not cast a shadow lately. At frame 120 an entry last seen in
        // 117 goes, and one seen in 118 stays.
        std::erase_if(placements_, [this](const auto& p) { return p.second.seen + 2 < frame_; });
    }
}

// Fills the slot's caster list and draws its shadow map, at most once per frame for the same mask.
// Frame and mask are noted before the light is looked at, so a frame without shadows is remembered
// too and leaves ready false. Cameras with different masks that share a slot make it redraw each
// time the mask changes.
void GlRenderer::prepare_shadows(ShadowSlot& slot, uint32_t culling_mask) {
    if (slot.frame == frame_ && slot.mask == culling_mask) return;
    slot.frame = frame_;
    slot.mask = culling_mask;
    slot.ready = false;
    const Light* light = main_light();
    if (!light || !light->shadows) return;
    std::vector<GlShadowMap::Caster>& casters = slot.casters;
    casters.clear();
    for (MeshRenderer* r : mesh_renderers()) {
        if (!r || !r->cast_shadows || !r->mesh || r->material.unlit) continue;
        // This limit is lower than the one for transparent drawing: a surface with an alpha of 0.7
        // is blended, yet still casts a shadow.
        if (r->material.colour.a < 0.5f || !r->is_active_and_enabled()) continue;
        if (!((culling_mask >> r->node().layer()) & 1u)) continue;
        const GlMeshCache::Entry* e = meshes_.get(r->mesh);
        if (!e) continue;
        const Mat4 model = r->node().local_to_world();
        // Still: placed as in the frame before (a caster seen for the first time moves).
        Placement& last = placements_[r];
        // The comparison is made once per frame. A second slot filled in the same frame reuses the
        // answer, since by then the stored placement is the current one and every caster would
        // look still.
        bool moving = last.moving;
        if (last.seen != frame_ || last.version == 0) {
            // A gap counts as movement: a caster last seen in frame 7 and back in frame 9 has 8 !=
            // 9, even if it stands where it stood.
            moving = last.seen + 1 != frame_ || last.version != e->version ||
                     std::memcmp(last.model.data(), model.data(), sizeof(float) * 16) != 0;
            last = {model, e->version, frame_, moving};
        }
        const GlMeshCache::Entry* small =
            r->mesh->small_form ? meshes_.get(r->mesh->small_form) : nullptr;
        // Keeping pointers to cache entries while more meshes are looked up relies on
        // unordered_map not moving its elements when it grows.
        casters.push_back(
            {model, e, small, r->mesh->small_form_below_pixels, r->material.double_sided, moving});
    }
    slot.ready = slot.map->render(*light, casters, *shadow_program_, frame_stats());
}

void GlRenderer::render_camera(Camera& camera) {
    ++frame_stats().cameras;
    ShadowSlot& shadows = camera.target ? picture_shadows_ : *screen_shadows_;
    if (!shadows.map) {
        shadows.map = std::make_unique<GlShadowMap>(software_ ? kSoftwarePictureShadowMapSize
                                                              : kShadowMapSize);
    }
    // Done before the picture's framebuffer, viewport and scissor are set, because the shadow map
    // is a drawing of its own.
    prepare_shadows(shadows, camera.culling_mask);

    GlRenderTarget* target = nullptr;
    GLuint framebuffer = 0;
    if (camera.target) {
        target = &GlRenderTarget::of(*camera.target, target_samples_);
        framebuffer = target->draw_framebuffer();
    } else {
        framebuffer = screen_framebuffer();
    }
    // Bound only now, because GlRenderTarget::of leaves framebuffer 0 bound when it has just made
    // a backing.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const PixelBox box = to_pixels(camera.pixel_rect());
    if (box.w <= 0 || box.h <= 0) return;
    glViewport(box.x, box.y, box.w, box.h);
    // glClear ignores the viewport but obeys the scissor, so a camera that covers part of the
    // picture clears only that part.
    glScissor(box.x, box.y, box.w, box.h);
    glEnable(GL_SCISSOR_TEST);
#ifndef ROLLWAY_GLES
    glEnable(GL_MULTISAMPLE);
#endif
    // Our front faces wind clockwise (left-handed world); GL's default is the opposite.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const Mat4 view_proj = camera.projection_matrix() * camera.view_matrix();
    clear(camera);

    const Vec3 eye = camera.node().position();
    pass_.eye = eye;
    pass_.orthographic = camera.orthographic;
    // Pixels per world unit: the same everywhere in an orthographic view, and at distance 1 in a
    // perspective one, to be divided by the distance. A box 1080 pixels high with a 90 degree
    // field of view gives 540, so 54 at distance 10. It must be set before the loop below, as
    // looks_smaller_than reads it.
    pass_.pixels_per_unit =
        camera.orthographic
            ? static_cast<float>(box.h) / (2.0f * std::max(camera.orthographic_size, 1e-6f))
            : static_cast<float>(box.h) /
                  (2.0f *
                   std::tan(std::clamp(camera.field_of_view, 1.0f, 179.0f) * 0.5f * kDegToRad));
    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* r : mesh_renderers()) {
        if (!r || !r->mesh || !r->is_active_and_enabled()) continue;
        if (!camera.sees_layer(r->node().layer())) continue;
        const GlMeshCache::Entry* e = meshes_.get(r->mesh);
        if (!e) continue;
        const Mat4 model = r->node().local_to_world();
        if (r->mesh->small_form &&
            looks_smaller_than(*e, model, r->mesh->small_form_below_pixels)) {
            // A small form with nothing to draw leaves the full mesh in place.
            if (const GlMeshCache::Entry* small = meshes_.get(r->mesh->small_form)) e = small;
        }
        GlDraw d{model, e, &r->material, 0.0f};
        if (r->material.colour.a < 0.999f) {
            const Vec3 centre = d.model.transform_point((e->bounds_min + e->bounds_max) * 0.5f);
            d.distance = distance(centre, eye);
            transparent_.push_back(d);
        } else {
            opaque_.push_back(d);
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Blending depends on order, so the farthest surface goes first. The distance is taken to the
    // centre of the mesh's bounds, one value for a whole mesh.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const GlDraw& a, const GlDraw& b) { return a.distance > b.distance; });
    instances_.clear();
    opaque_batches_.clear();
    transparent_batches_.clear();
    // Both kinds of draws append to one instance list, and their batches refer to it by index. It
    // is therefore uploaded once, after both calls.
    batch_opaque(opaque_, instances_, opaque_batches_);
    batch_in_order(transparent_, instances_, transparent_batches_);
    instance_buffer_.upload(instances_);

    pass_.camera = &camera;
    pass_.view_proj = view_proj;
    pass_.shadows = &shadows;
    // Without a finished map no lookups are compiled in; pictures take four samples of the map and
    // the screen one.
    pass_.shadow_taps = !shadows.ready ? 0 : camera.target ? 4 : 1;
    // The light shines along forward, so a sun 30 degrees up has a y of -0.5 and passes, while one
    // below about 6 degrees does not.
    pass_.ground_shadows =
        shadows.ready && main_light() && main_light()->node().forward().y < -kLowestGroundShadowSun;
    // A new serial makes each lit variant reload the scene uniforms at its first use in this pass.
    ++pass_.serial;
    const GlShadowMap& map = *shadows.map;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, map.texture());
    draw_batches(opaque_batches_, Pick::AllButTubes);
    // Laid-on shadows darken what is already in the framebuffer, so the ground has to be drawn
    // before them.
    if (pass_.ground_shadows) draw_ground_shadows(opaque_batches_);
    // Tubes last of the opaque surfaces: their edges blend over what is behind them.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly in a picture: half-transparent
    // over an empty pixel leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_batches(opaque_batches_, Pick::Tubes);
    glDisable(GL_BLEND);
    // Comes before the lines and transparent surfaces, which blend with whatever is behind them,
    // the sky included.
    if (camera.clear_mode == ClearMode::Sky) draw_sky(view_proj);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_lines(camera);
    // Transparent surfaces are still hidden by opaque ones, but must not hide each other through
    // the depth buffer.
    glDepthMask(GL_FALSE);
    draw_batches(transparent_batches_, Pick::All);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    glBindVertexArray(0);
    glUseProgram(0);
    pass_.camera = nullptr;  // the camera may go before the next pass
    // Switched off before the blits below, which obey the scissor and would otherwise copy only
    // this camera's rectangle.
    glDisable(GL_SCISSOR_TEST);
    if (target) target->resolve();
    // Drawn outside the frame (Camera::render): show it now, not with the next frame.
    if (!target && !in_frame_) present_screen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_width(), screen_height());
}

void GlRenderer::clear(const Camera& camera) {
    // glClear obeys the write masks, so a mask left off by earlier drawing would keep old depth or
    // colour.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clear_mode) {
        case ClearMode::SolidColour: {
            const Color c = camera.background;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case ClearMode::Sky:
            // The sky itself is drawn after the opaque surfaces, only where they left the
            // far plane: most of a course view is ground, and shading it twice is slow on
            // software rasterisers.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly:
            // Keeps the colours already there, so this camera draws over the picture of an earlier
            // one.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
}

void GlRenderer::draw_sky(const Mat4& view_proj) {
    const Environment& env = environment();
    const Light* light = main_light();
    sky_->use();
    sky_->set("u_inv_view_proj", view_proj.inverse());
    sky_->set_rgb("u_sky_zenith", env.sky_zenith);
    sky_->set_rgb("u_sky_horizon", env.sky_horizon);
    sky_->set_rgb("u_below_horizon", env.below_horizon);
    // Points towards the sun, against the way its light travels. Without a light the direction is
    // still a valid one and the black colour adds no sun.
    sky_->set("u_sun_dir", light ? -light->node().forward() : Vec3::up());
    sky_->set_rgb("u_sun_colour", light ? seen(light->colour, light->intensity) : Color::black());
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is exactly the far plane's, so the sky needs less-or-equal to pass there; a
    // strict less would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(empty_vao_);
    // One triangle without vertex data; the shader has only the vertex index to place its corners
    // by.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++frame_stats().draw_calls;
}

// Picks the shader variant for a look, compiles it at first use and leaves it in use, so callers
// can set further uniforms at once. Shading 0 is unlit (also for a null material), 1 is matte and
// 2 has highlights. Features a surface does not need are compiled out rather than tested per
// pixel.
GlProgram& GlRenderer::use_lit(const Material* material, bool projected, bool tube) {
    int shading = 0, taps = 0;
    bool grid = false, flat = false;
    if (material && !material->unlit) {
        shading = material->roughness >= kMatteRoughness && material->metallic <= 0.0f ? 1 : 2;
        grid = material->grid_spacing > 0.0f;
        flat = material->flat_ground || projected;
        // A flat ground gets its shadows from draw_ground_shadows in such a pass; looking them up
        // as well would shade it twice.
        const bool laid_on = material->flat_ground && pass_.ground_shadows;
        taps = material->receive_shadows && !laid_on ? pass_.shadow_taps : 0;
    }
    // Matte and unlit tubes fall back to the plain variant, which saves compiling separate
    // programs for them.
    tube = tube && shading == 2 && !projected;
    // Each feature has its own decimal place, so no two combinations share a key: flat ground with
    // highlights, a grid and 4 taps is 4000 + 200 + 10 + 4 = 4214. Taps must stay below 10 for
    // this to hold.
    LitVariant& v = lit_variants_[(projected ? 1000 : 0) + (tube ? 2000 : 0) + (flat ? 4000 : 0) +
                                  shading * 100 + (grid ? 10 : 0) + taps];
    if (!v.program) {
        const std::string defines =
            "#define SHADING " + std::to_string(shading) + "\n#define GRID " + (grid ? "1" : "0") +
            "\n#define SHADOW_TAPS " + std::to_string(taps) + "\n#define GROUND_SHADOW " +
            (projected ? "1" : "0") + "\n#define TUBE " + (tube ? "1" : "0") +
            "\n#define FLAT_GROUND " + (flat ? "1" : "0") + "\n";
        v.program = std::make_unique<GlProgram>(engine_.text(), "lit.vert", "lit.frag", defines);
    }
    v.program->use();
    // Uniform values stay with their program, so once per pass is enough. Outside a pass, as in
    // the constructor, there is no camera to take them from.
    if (v.pass != pass_.serial && pass_.camera) {
        set_scene_uniforms(*v.program);
        v.pass = pass_.serial;
    }
    return *v.program;
}

// Sets what is the same for every surface of the pass. The program must already be in use, since
// glUniform calls write to the current one.
void GlRenderer::set_scene_uniforms(GlProgram& p) {
    const GlShadowMap& map = *pass_.shadows->map;
    const Environment& env = environment();
    const Light* light = main_light();
    p.set("u_view_proj", pass_.view_proj);
    p.set("u_camera_pos", pass_.camera->node().position());
    p.set_rgb("u_sky_zenith_lin", linear(env.sky_zenith));
    p.set_rgb("u_sky_horizon_lin", linear(env.sky_horizon));
    p.set("u_fog", env.fog_start, env.fog_end);
    if (light) {
        p.set("u_light_dir", light->node().forward());
        p.set_rgb("u_light_lin", linear(light->colour, light->intensity));
        p.set_rgb("u_ambient_sky_lin", linear(light->ambient_sky, light->ambient_intensity));
        p.set_rgb("u_ambient_ground_lin", linear(light->ambient_ground, light->ambient_intensity));
        p.set("u_shadow_strength", light->shadow_strength);
    } else {
        p.set("u_light_dir", Vec3{0, -1, 0});
        p.set_rgb("u_light_lin", Color::black());
        // With no light in the scene, full white ambient from above and below replaces it, so
        // surfaces do not turn black.
        p.set_rgb("u_ambient_sky_lin", Color::white());
        p.set_rgb("u_ambient_ground_lin", Color::white());
        p.set("u_shadow_strength", 0.0f);
    }
    p.set("u_shadow_matrix", map.matrix());
    // One and a half shadow texels in world units, so the offset grows with a coarser map.
    p.set("u_shadow_normal_offset", map.texel_world_size() * 1.5f);
    const float texel = 1.0f / static_cast<float>(map.size());
    p.set("u_shadow_texel", texel, texel);
    p.set("u_shadow_map", kShadowUnit);
    // World units a pixel covers at distance d: d * x + y.
    const float per_px = 1.0f / std::max(pass_.pixels_per_unit, 1e-6f);
    // In perspective a pixel grows with distance: at 540 pixels per unit it covers 1/540 at
    // distance 1 and 1/54 at distance 10. In an orthographic view it is constant.
    if (pass_.orthographic) {
        p.set("u_pixel_world", 0.0f, per_px);
    } else {
        p.set("u_pixel_world", per_px, 0.0f);
    }
}

// Draws the batches that pick lets through, in their given order. A mesh counts as a tube when its
// detail is above 0.
void GlRenderer::draw_batches(const std::vector<GlBatch>& batches, Pick pick) {
    for (const GlBatch& b : batches) {
        const Material& m = *b.material;
        const bool tube = b.mesh->detail > 0.0f;
        if ((pick == Pick::Tubes && !tube) || (pick == Pick::AllButTubes && tube)) continue;
        GlProgram& p = use_lit(&m, false, tube);
        if (tube) {
            Mat4 model;
            std::memcpy(model.m, instances_[b.first].model, sizeof model.m);
            // Detail is the tube's width in mesh space, so half of it, stretched by the placement,
            // is the radius in the world: 0.1 at scale 2 gives 0.1.
            p.set("u_tube_radius", b.mesh->detail * 0.5f * largest_stretch(model));
        }
        p.set_rgb("u_emission_lin", linear(m.emission));
        p.set("u_roughness", m.roughness);
        p.set("u_metallic", m.metallic);
        p.set("u_grid_spacing", m.grid_spacing);
        if (m.double_sided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        glBindVertexArray(b.mesh->vao);
        instance_buffer_.bind(b.first);
        // The level of a section depends on one placement's distance, so only a lone instance is
        // drawn by sections. Several instances go out in one draw with all their fine triangles.
        if (!b.mesh->sections.empty() && b.count == 1) {
            draw_sections(*b.mesh, instances_[b.first]);
            continue;
        }
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++frame_stats().draw_calls;
        frame_stats().triangles += b.mesh->index_count / 3 * static_cast<int>(b.count);
    }
}

// Draws one instance, taking each section fine or coarse by its distance from the eye.
// draw_batches has already bound the vertex array, the instance and the program.
void GlRenderer::draw_sections(const GlMeshCache::Entry& mesh, const GlInstance& instance) {
    Mat4 model;
    std::memcpy(model.m, instance.model, sizeof instance.model);
    const float scale = largest_stretch(model);
    const float detail_px = mesh.detail * scale * pass_.pixels_per_unit;
    auto coarse = [&](const GlMeshCache::Section& s) {
        if (pass_.orthographic) return detail_px < kCoarseBelowPixels;
        // Measured to the nearest point of the section's sphere. With the eye inside the sphere
        // this is negative, and the lower bound below then keeps the section fine unless its
        // detail is tiny.
        const float near = distance(model.transform_point(s.centre), pass_.eye) - s.radius * scale;
        // The same as detail_px / near < 2, without the division. Detail of 0.05 at 540 pixels per
        // unit is 27, so the section turns coarse beyond a distance of 13.5.
        return detail_px < kCoarseBelowPixels * std::max(near, 1e-3f);
    };
    // Neighbouring sections at the same level are neighbours in the index buffer too.
    auto draw = [&](GLsizei first, GLsizei count) {
        if (count <= 0) return;
        glDrawElementsInstanced(
            GL_TRIANGLES, count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(GLuint)), 1);
        ++frame_stats().draw_calls;
        frame_stats().triangles += count / 3;
    };
    const auto& sections = mesh.sections;
    // Joins runs of equal level into single draws: fine, fine, coarse takes two draws instead of
    // three. A run spans from its first section's start to its last one's end, so the sections'
    // indices must lie in section order.
    for (size_t i = 0; i < sections.size();) {
        const bool far = coarse(sections[i]);
        size_t j = i + 1;
        while (j < sections.size() && coarse(sections[j]) == far) ++j;
        const GlMeshCache::Section& a = sections[i];
        const GlMeshCache::Section& z = sections[j - 1];
        if (far) {
            draw(a.coarse_first, z.coarse_first + z.coarse_count - a.coarse_first);
        } else {
            draw(a.fine_first, z.fine_first + z.fine_count - a.fine_first);
        }
        i = j;
    }
}

// Compares the diagonal of the mesh's bounds, as large as it could appear, with a size in pixels.
// A diagonal of 0.2 at 540 pixels per unit is 108, so with a limit of 12 it is smaller beyond
// distance 9. The answer belongs to the current pass, whose eye and scale must be set first.
bool GlRenderer::looks_smaller_than(const GlMeshCache::Entry& mesh, const Mat4& model,
                                    float pixels) const {
    const float across = (mesh.bounds_max - mesh.bounds_min).length() * largest_stretch(model) *
                         pass_.pixels_per_unit;
    if (pass_.orthographic) return across < pixels;
    const Vec3 centre = model.transform_point((mesh.bounds_min + mesh.bounds_max) * 0.5f);
    return across < pixels * std::max(distance(centre, pass_.eye), 1e-3f);
}

// Gathers the ribbons of all visible lines into one list, so they cost a single draw call. They
// are rebuilt for each camera because a ribbon faces the eye.
void GlRenderer::draw_lines(const Camera& camera) {
    std::vector<RibbonVertex> ribbon;
    const Vec3 eye = camera.node().position();
    for (LineRenderer* l : line_renderers()) {
        if (!l || !l->is_active_and_enabled() || !camera.sees_layer(l->node().layer())) continue;
        build_ribbon(*l, eye, ribbon);
    }
    if (ribbon.empty()) return;
    std::vector<GlMeshCache::Vertex> vertices(ribbon.size());
    for (size_t i = 0; i < ribbon.size(); ++i) {
        const RibbonVertex& r = ribbon[i];
        // Normal and uv stay zero: the ribbons are drawn with the unlit variant.
        vertices[i] = GlMeshCache::Vertex{{r.position.x, r.position.y, r.position.z},
                                          {0, 0, 0},
                                          {0, 0},
                                          {color_byte(r.colour.r), color_byte(r.colour.g),
                                           color_byte(r.colour.b), color_byte(r.colour.a)}};
    }
    glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(vertices[0])),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    use_lit(nullptr);
    glDisable(GL_CULL_FACE);  // ribbons turn either face to the camera
    glBindVertexArray(line_vao_);
    // Ribbon vertices are already in world space and carry their own colours, so the instance part
    // must change neither.
    GlInstanceBuffer::set_identity();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++frame_stats().draw_calls;
    frame_stats().triangles += static_cast<int>(vertices.size() / 3);
}

void GlRenderer::read_pixels(int x, int y, int width, int height, Image& into, int dest_x,
                             int dest_y) {
    int src_w = screen_width(), src_h = screen_height();
    GLuint fbo = 0;
    if (RenderTarget* t = active_target()) {
        // A target nothing has drawn into gets its backing here, cleared, and so reads as
        // transparent black.
        GlRenderTarget& b = GlRenderTarget::of(*t, target_samples_);
        // The single-sampled framebuffer, because glReadPixels cannot read a multisampled one;
        // render_camera resolves into it after drawing.
        fbo = b.fbo;
        src_w = b.width;
        src_h = b.height;
    }
    // Only the part inside the source is read; the rest of the image stays as it was.
    const int x0 = std::clamp(x, 0, src_w), y0 = std::clamp(y, 0, src_h);
    const int x1 = std::clamp(x + width, 0, src_w), y1 = std::clamp(y + height, 0, src_h);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<uint8_t> rgba(size_t(x1 - x0) * size_t(y1 - y0) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // The back buffer holds the finished picture only until the window shows it, so screen reads
    // belong before that.
    if (fbo == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The rectangle's corner is passed relative to the pixels read. For x = -10 and a width of 50,
    // columns 0 to 39 are read and -10 tells the copy that they start ten pixels into the
    // rectangle.
    copy_bottom_up_rgba(rgba.data(), x1 - x0, y1 - y0, x - x0, y - y0, width, height, into, dest_x,
                        dest_y);
}

// Puts the active target aside so that read_pixels takes the screen, then restores it for the code
// that set it.
void GlRenderer::save_screen(const std::filesystem::path& path) {
    RenderTarget* was = active_target();
    set_active_target(nullptr);
    Image image(screen_width(), screen_height(), 3);
    read_pixels(0, 0, image.width(), image.height(), image, 0, 0);
    set_active_target(was);
    // Directories that already exist are no error. A bare file name has no parent and goes into
    // the working directory.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const std::string ext = path.extension().string();
    if (ext == ".jpg" || ext == ".jpeg") {
        write_jpeg(image, path);
    } else {
        write_png(image, path);
    }
}

}  // namespace eng
