#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/RenderComponent.h"

namespace eng {

class RenderTarget;

enum class ClearMode {
    Sky,          // the sky gradient of the renderer's environment
    SolidColour,  // `background`
    DepthOnly,    // keeps the colour of cameras drawn before (overlays)
    Nothing,
};

// Looks down its node's +z axis from the node's position. Cameras draw in order of
// `depth`, lowest first, each into its viewport of the screen or of its target.
class Camera : public RenderComponent {
  public:
    static constexpr uint32_t kEverything = 0xffffffffu;

    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.1f;
    float far_clip = 1000.0f;
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the view height in world units
    ClearMode clear_mode = ClearMode::Sky;
    Color background = Color::rgb8(49, 77, 121);
    // Viewport in fractions of the screen (or target): x, y from the bottom-left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Bit n set: nodes on layer n are drawn.
    uint32_t culling_mask = kEverything;
    float depth = 0.0f;
    // Null: the screen.
    RenderTarget* target = nullptr;

    // Drops or adds a layer in the culling mask.
    void hide_layer(int layer) { culling_mask &= ~(1u << layer); }
    void show_layer(int layer) { culling_mask |= 1u << layer; }
    bool sees_layer(int layer) const { return (culling_mask >> layer) & 1u; }

    // Takes every setting of `other` (projection, clearing, viewport, mask, depth, target),
    // its node's world position and rotation and its layer, so that this camera sees what
    // the other one sees from the same place.
    void copy_from(const Camera& other);

    // Size of what the camera draws into: its target, else the screen, in pixels.
    int target_width() const;
    int target_height() const;
    // The viewport in pixels of the target.
    Rect pixel_rect() const;
    float aspect() const;

    Mat4 view_matrix() const;        // world to camera space
    Mat4 projection_matrix() const;  // camera space to clip space

    // `screen` in pixels from the bottom-left of the target, z the depth in world units
    // in front of the camera; returns the world point there.
    Vec3 screen_to_world(Vec3 screen) const;
    // The world point in pixels from the bottom-left of the target; z is its depth in
    // front of the camera in world units (negative behind the camera).
    Vec3 world_to_screen(Vec3 world) const;
    // Viewport fractions (0..1 across the camera's own viewport).
    Vec3 world_to_viewport(Vec3 world) const;
    Vec3 viewport_to_world(Vec3 viewport) const;

    // Draws this camera now into its target (or the screen), outside the frame's own
    // drawing; works on disabled cameras too.
    void render();
};

}  // namespace eng
