#include "game/ui/ScreenSizedMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kReferenceHeight = 720.0f;  // pixels the minimum size is given for
}

void ScreenSizedMarker::update() {
    if (!camera_) {
        eng::Node* cam = engine().scenes().find("Main Camera");
        camera_ = cam ? cam->get_component<eng::Camera>() : nullptr;
        if (!camera_) return;
    }
    const eng::Node& cam = camera_->node();
    const eng::Vec3 offset = node().position() - cam.position();
    const float depth = (cam.rotation().inverse() * offset).z;
    const float height = static_cast<float>(camera_->target_height());
    const bool touch = engine().platform() == eng::Platform::Android && touch_world_size > 0.0f &&
                       touch_min_pixels > 0.0f;
    float near_size = touch ? touch_world_size : world_size;
    const float far_pixels = touch ? touch_min_pixels : min_pixels;
    if (touch && depth > 0.0f && !camera_->orthographic) {
        // The picking disc measures its world part at the marker's distance, not its depth,
        // so it is narrower away from the middle of the screen; the marker follows it.
        near_size *= depth / offset.length();
    }
    float size = near_size;
    if (depth > camera_->near_clip && height > 0.0f && !camera_->orthographic) {
        // World units a pixel covers at the marker's depth.
        const float unit =
            2.0f * depth * std::tan(camera_->field_of_view * eng::kDegToRad * 0.5f) / height;
        size = std::max(near_size, far_pixels * height / kReferenceHeight * unit);
    }
    if (!std::isfinite(size)) return;
    node().set_local_scale({size, size, size});
    eng::Vec3 away = camera_->orthographic ? cam.forward() : eng::normalize(offset);
    if (away == eng::Vec3::zero()) away = cam.forward();
    eng::Vec3 shown = node().position();
    const float distance = offset.length();
    const float nearer = lift * size * 0.5f;
    if (face && nearer > 0.0f && distance > nearer * 2.0f) {
        shown -= away * nearer;
        face->set_position(shown);
        const float k = camera_->orthographic ? 1.0f : (distance - nearer) / distance;
        face->set_local_scale({k, k, k});
    }
    // One marker radius further from the camera than the marker shows: its own front always
    // wins the depth test, and only the ring around it is seen.
    if (outline) outline->set_position(shown + away * (size * 0.5f));
}

}  // namespace game
