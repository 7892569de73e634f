/*
 * Turns the camera's settings and its node's pose into matrices and into point conversions between
 * world, viewport and screen pixels. The screen conversions go through the viewport ones, and the
 * projection depends on pixel_rect() through aspect(). Nothing is cached, so a changed setting or
 * a moved node counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace eng {

void Camera::copy_from(const Camera& other) {
    if (&other == this) return;
    field_of_view = other.field_of_view;
    near_clip = other.near_clip;
    far_clip = other.far_clip;
    orthographic = other.orthographic;
    orthographic_size = other.orthographic_size;
    clear_mode = other.clear_mode;
    background = other.background;
    rect = other.rect;
    culling_mask = other.culling_mask;
    depth = other.depth;
    target = other.target;
    node().set_position_and_rotation(other.node().position(), other.node().rotation());
    node().set_layer(other.node().layer());
}

int Camera::target_width() const {
    if (target) return target->width();
    // Without a target the renderer's screen size counts; with no renderer either, the configured
    // window size.
    if (const Renderer* r = engine().find<Renderer>()) return r->screen_width();
    return engine().config().window_width;
}

int Camera::target_height() const {
    if (target) return target->height();
    if (const Renderer* r = engine().find<Renderer>()) return r->screen_height();
    return engine().config().window_height;
}

Rect Camera::pixel_rect() const {
    // Viewports hanging off the edge are cut to the target, as the drawing is.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Both edges are clamped before the size is taken: x 0.75 with width 0.5 runs from 0.75 to 1,
    // a quarter of the target.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const float w = static_cast<float>(target_width());
    const float h = static_cast<float>(target_height());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixel_rect();
    // A viewport without height gets 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::view_matrix() const {
    // Undoes the node's pose: the move to the origin applies first, then the inverse turn.
    return Mat4::rotation(node().rotation().inverse()) * Mat4::translation(-node().position());
}

Mat4 Camera::projection_matrix() const {
    if (orthographic) {
        const float h = orthographic_size;
        const float w = h * aspect();
        return Mat4::orthographic(-w, w, -h, h, near_clip, far_clip);
    }
    return Mat4::perspective(field_of_view, aspect(), near_clip, far_clip);
}

Vec3 Camera::world_to_viewport(Vec3 world) const {
    const Vec3 view = node().rotation().inverse() * (world - node().position());
    const Vec3 ndc = projection_matrix().transform_point(view);
    // z stays the camera-space depth, not the projected one, because viewport_to_world needs it to
    // find the point again.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::viewport_to_world(Vec3 viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    float half_h = orthographic_size;
    // In perspective the half height grows with depth: 60 degrees at depth 10 gives 10 * tan(30°),
    // about 5.77.
    if (!orthographic) half_h = viewport.z * std::tan(field_of_view * kDegToRad * 0.5f);
    const Vec3 view{nx * half_h * aspect(), ny * half_h, viewport.z};
    return node().position() + node().rotation() * view;
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    const Vec3 v = world_to_viewport(world);
    const Rect r = pixel_rect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screen_to_world(Vec3 screen) const {
    const Rect r = pixel_rect();
    // A viewport without width would divide by zero, so its points count as lying on the left
    // edge.
    const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return viewport_to_world({vx, vy, screen.z});
}

void Camera::render() {
    if (Renderer* r = engine().find<Renderer>()) r->render_camera(*this);
}

}  // namespace eng
