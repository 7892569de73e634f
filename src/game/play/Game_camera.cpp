/*
 * Chooses the camera view and places the main camera for it. view_change picks the view, sets a
 * fixed camera at once, shows or hides the ball read-outs and saves the choice; the two chase
 * methods and drag_rotate then move the camera frame by frame. All of them share the view type,
 * the camera index and the committed drag offset.
 */
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/model/SaveData.h"
#include "game/play/CanvasScript.h"
#include "game/play/Game.h"

namespace game {

using eng::Vec3;

namespace {

void show_ball_readouts(bool visible) {
    CanvasScript::SetActive("Button_ball_change", visible);
    CanvasScript::SetActive("Text_Speed", visible);
    CanvasScript::SetActive("Text_Max", visible);
}
}  // namespace

void Game::view_change(bool needIncrement) {
    if (needIncrement) {
        // With two course cameras the cycle runs fixed 0, fixed 1, side, chase and back to fixed
        // 0.
        if (cam_type == CT_SIDE) {
            cam_type = CT_CHASE;
        } else {
            if (cam_type == CT_FAR) {
                ++camera_index;
                if (camera_index >= static_cast<std::int32_t>(camera_param.size())) {
                    cam_type = CT_SIDE;
                    camera_index = 0;
                }
            } else {
                cam_type = CT_FAR;
            }
            camera_offset = Vec3::zero();
        }
    }
    if (cam_type == CT_FAR) {
        // A course without cameras (only an imported file can be one) has no fixed view;
        // the side view stands in for it.
        if (camera_param.empty()) {
            cam_type = CT_SIDE;
            camera_index = 0;
        } else {
            const auto count = static_cast<std::int32_t>(camera_param.size());
            // The index may come from storage, so it is wrapped in both directions: with three
            // cameras, 5 becomes 2 and -1 also becomes 2.
            camera_index = ((camera_index % count) + count) % count;
            const auto& cam = *camera_param[static_cast<size_t>(camera_index)];
            if (MainCam) {
                MainCam->set_position_and_rotation(cam.point,
                                                   eng::Quat::euler(cam.rot + camera_offset));
            }
            CanvasScript::DrawSpeed(-1.0f, -1.0f);
        }
    }
    show_ball_readouts(cam_type != CT_FAR);
    SaveData::cam_save(cam_type, camera_index);
}

void Game::drag_rotate() {
    if (!MainCam || camera_param.empty()) return;
    const auto count = static_cast<std::int32_t>(camera_param.size());
    const Vec3 rot = camera_param[static_cast<size_t>(camera_index % count)]->rot;
    // The clamp covers only the turn away from the camera's own rotation, which is added
    // afterwards.
    MainCam->set_rotation(eng::Quat::euler(clamp_drag(camera_offset.x - drag_delta.y) + rot.x,
                                           clamp_drag(camera_offset.y + drag_delta.x) + rot.y,
                                           camera_offset.z + rot.z));
}

namespace {
// Behind the ball against its horizontal direction n, one unit up, looking at its centre.
void follow(eng::Node& cam, const eng::Node& target, Vec3 n) {
    // This vector points from camera to ball: for n = (1, 0, 0) it is (2, -1, 0), which puts the
    // camera two units back and one up.
    const Vec3 o{2.0f * n.x, -1.0f, 2.0f * n.z};
    cam.set_position_and_rotation(target.position() - o, eng::Quat::look_rotation(o));
}
}  // namespace

void Game::chase() {
    if (!MainCam || !ball || !cam_chase_rb) return;
    Vec3 d = cam_chase_rb->velocity();
    d.y = 0.0f;
    // A ball at rest or falling straight down has no horizontal direction to normalize, so the x
    // axis stands in.
    if (d.x == 0.0f && d.z == 0.0f) d = {1.0f, 0.0f, 0.0f};
    follow(*MainCam, *ball, eng::normalize(d));
}

void Game::chase_side() {
    if (!MainCam || !ball) return;
    follow(*MainCam, *ball, {0.0f, 0.0f, 1.0f});
}

void Game::put_speed() {
    if (cam_type == CT_FAR || !cam_chase_rb) return;
    const float spd = cam_chase_rb->velocity().length();
    const float m = max_speed;
    float peak = -1.0f;
    // The peak rises with the speed and starts over once the speed drops below half of it: at a
    // peak of 4, a speed of 3 keeps it, while 1.5 becomes the new peak.
    if (spd < m / 2.0f || spd > m) {
        max_speed = spd;
        peak = spd;
    }
    CanvasScript::DrawSpeed(spd, peak);
}

}  // namespace game
