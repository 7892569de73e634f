#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/editor/Edit.h"
#include "game/editor/EditDrag.h"

// How a gesture becomes an edit: at touch-down the mode's rules decide whether something is
// grabbed (Edit_grab.cpp, Edit_cameras.cpp); if so the drag goes to those rules, otherwise
// it pans or orbits the view. A short, still press is a tap, which the edit mode's selection
// takes.

namespace game {

using eng::Vec3;

bool Edit::IsGestureProcess(const GestureInfo& info) {
    (void)info;
    return true;
}

Vec3 Edit::ScreenToWorld(Vec3 p) const {
    if (!drag_cam) return Vec3::zero();
    return drag_cam->screen_to_world({p.x, p.y, edit_cam_distance - edit_cam_offset});
}

float Edit::_screen_distance(Vec3 screen_position, Vec3 object_position, float& scr_r) const {
    if (!main_cam || !test_cam) return PICK_NONE;
    const eng::Node& cam = main_cam->node();
    const Vec3 local = cam.rotation().inverse() * (object_position - cam.position());
    if (local.z <= 0.5f) return PICK_NONE;

    // The picking radius: 0.25 world units seen at the object's distance, plus a margin
    // for the finger that grows with the screen.
    const float d = eng::distance(cam.position(), object_position);
    test_cam->copy_from(*main_cam);
    test_cam->node().set_position_and_rotation({0.0f, 0.0f, -d}, eng::Quat::identity());
    const Vec3 s0 = test_cam->world_to_screen(Vec3::zero());
    const Vec3 s1 = test_cam->world_to_screen({0.5f, 0.0f, 0.0f});
    const float h = engine().get<eng::Input>().screen_height();
    scr_r = (s1.x - s0.x) * 0.5f + h * 8.0f / 600.0f;

    const Vec3 p = main_cam->world_to_screen(object_position);
    return eng::distance({p.x, p.y, 0.0f}, screen_position);
}

float Edit::angle360(Vec3 from, Vec3 to, Vec3 right) {
    return game::angle360(from, to, right);
}

void Edit::OnGestureDown(const GestureInfo& info) {
    const Vec3 pos = info.ScreenPosition;
    tap_pos = pos;
    tap_time = static_cast<float>(engine().time().time_since_level_load());
    // The whole gesture converts through the view as it was at touch-down.
    if (drag_cam && main_cam) drag_cam->copy_from(*main_cam);
    drag_start = ScreenToWorld(pos);
    drag_delta = Vec3::zero();
    drag_flag = true;
    drag_cam_flag = !edit_TouchDown(pos);
    drag_cam_start = MainCam ? MainCam->position() : Vec3::zero();
    drag_screen_start = pos;

    if (edit_cam_dir_type == CD_ROTATION) orbit_begin();
}

void Edit::OnGestureDrag(const GestureInfo& info) {
    // The file menu stops time, and with it every drag.
    if (!drag_flag || engine().time().time_scale() == 0.0f) return;
    const Vec3 pos = info.ScreenPosition;
    const float h = engine().get<eng::Input>().screen_height();
    const float k = h > 0.0f ? 180.0f / h : 0.0f;  // degrees per pixel
    const Vec3 scrn_diff{(pos.x - drag_screen_start.x) * k, (pos.y - drag_screen_start.y) * k,
                         pos.z - drag_screen_start.z};
    drag_delta = ScreenToWorld(pos) - drag_start;

    if (!drag_cam_flag) {
        edit_TouchDrag(drag_delta, scrn_diff);
        return;
    }
    if (edit_cam_dir_type == CD_ROTATION) {
        orbit_drag(scrn_diff);
        return;
    }
    // Pan: the scene follows the finger.
    if (MainCam) MainCam->set_position(drag_cam_start - drag_delta);
}

void Edit::OnGestureUp(const GestureInfo& info) {
    if (!drag_flag) return;
    drag_flag = false;
    const float held = static_cast<float>(engine().time().time_since_level_load()) - tap_time;
    if (held < TAP_TIME && eng::distance(info.ScreenPosition, tap_pos) < TAP_DISTANCE) {
        edit_onTap(info.ScreenPosition);
        return;
    }
    if (drag_cam_flag && edit_cam_dir_type != CD_ROTATION && MainCam && edit_cam_target) {
        // The target takes the pan along, so the next view change or zoom keeps it.
        edit_cam_target->point += MainCam->position() - drag_cam_start;
    }
    if (!drag_cam_flag) edit_TouchUp();
    drag_delta = Vec3::zero();
}

void Edit::OnGestureFlick(const GestureInfo& info) {
    (void)info;
}

void Edit::orbit_begin() {
    if (!MainCam || !edit_cam_target) return;
    const Vec3 d = MainCam->position() - edit_cam_target->point;
    const Vec3 level{d.x, 0.0f, d.z};
    drag_rotation_dig_y = eng::angle(level, d) * (d.y < 0.0f ? -1.0f : 1.0f);
    drag_rotation_dig_x = eng::angle({0.0f, 0.0f, -1.0f}, level) * (d.x > 0.0f ? -1.0f : 1.0f);
}

void Edit::orbit_drag(Vec3 scrn_diff) {
    if (scrn_diff.x == 0.0f) return;
    const float pitch =
        std::clamp(drag_rotation_dig_y - scrn_diff.y, -ORBIT_PITCH_LIMIT, ORBIT_PITCH_LIMIT);
    orbit_to(pitch, drag_rotation_dig_x + scrn_diff.x);
}

void Edit::orbit_to(float pitch, float yaw) {
    if (!MainCam || !edit_cam_target) return;
    const Vec3 target = edit_cam_target->point;
    const Vec3 at = target + eng::Quat::euler(pitch, yaw, 0.0f) * Vec3{0.0f, 0.0f, -1.0f} *
                                 (edit_cam_distance - edit_cam_offset);
    MainCam->set_position_and_rotation(at, eng::Quat::look_rotation(target - at));
}

// ---- Dispatch to the rules of each mode.

bool Edit::edit_TouchDown(Vec3 scrn_pos) {
    switch (edit_mode) {
        case EM_CAMERA:
            editcam_TouchDown();
            return true;
        case EM_ADD:
            return add_TouchDown(scrn_pos);
        case EM_EDIT:
            return editpoint_TouchDown(scrn_pos);
        default:
            return false;
    }
}

void Edit::edit_TouchDrag(Vec3 diff, Vec3 scrn_diff) {
    switch (edit_mode) {
        case EM_CAMERA:
            editcam_TouchDrag(scrn_diff);
            break;
        case EM_ADD:
            add_TouchDrag(diff, scrn_diff);
            break;
        case EM_EDIT:
            editpoint_TouchDrag(diff, scrn_diff);
            break;
        default:
            break;
    }
}

void Edit::edit_TouchUp() {
    if (edit_mode == EM_CAMERA) {
        edit_cam_offset = 0.0f;
        zoom_shown();
        commit_change();  // a course camera moved or turned: one step per drag
    }
}

void Edit::edit_onTap(Vec3 scrn_pos) {
    if (edit_mode == EM_EDIT && edit_sub_mode == ESM_SELECT) editselect_onTap(scrn_pos);
}

}  // namespace game
