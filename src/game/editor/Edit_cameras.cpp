#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Quat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/CourseCameraDrag.h"
#include "game/editor/Edit.h"

// The course's fixed cameras in the camera mode: the panel's camera controls, selecting,
// adding and deleting cameras, and the drags that move or turn the selected one. The main
// camera shows the selected course camera's view while it is edited.
//
// The panel has five camera toggles. A course file may bring more cameras; then the toggles
// show a window of five consecutive cameras, numbered on their labels, that follows the
// selection, so selecting the last toggle brings the next camera into reach.

namespace game {

using eng::Vec3;

namespace {

constexpr const char* kViewTag = "ugui_view_change";
constexpr const char* kCamMoveTag = "ugui_cammove_change";

// Puts `control` at the screen height of `beside`, keeping its own x.
void move_to_height_of(eng::Node* control, eng::Node* beside) {
    if (!control || !beside) return;
    auto* rt = control->get_component<eng::RectTransform>();
    if (!rt || !beside->get_component<eng::RectTransform>()) return;
    const eng::Rect want = eng::canvas_rect_of(*beside);
    const eng::Rect have = eng::canvas_rect_of(*control);
    rt->offset.y += (want.y + want.height * 0.5f) - (have.y + have.height * 0.5f);
}

void set_label(eng::Node* toggle, const std::string& text) {
    if (!toggle) return;
    if (auto* label = toggle->get_component_in_children<eng::Text>()) label->set_text(text);
}

}  // namespace

void Edit::editcam_window() {
    const int count = rail_cam_count();
    rail_cam_first = std::clamp(rail_cam_current - 2, 0, std::max(0, count - rail_cam_max));
}

eng::Node* Edit::editcam_toggle(int pos) const {
    const int j = pos - rail_cam_first;
    if (j < 0 || j >= rail_cam_max) return nullptr;
    return CanvasEdit::search(rail_cam_button_name[static_cast<size_t>(j)]);
}

void Edit::_editmode_init_camera(bool flag) {
    if (flag) {
        const int count = rail_cam_count();
        if (rail_cam_current >= count) rail_cam_current = count - 1;
        if (rail_cam_current < 0) rail_cam_current = 0;
        editcam_window();
        for (int j = 0; j < rail_cam_max; ++j) {
            const int pos = rail_cam_first + j;
            eng::Node* toggle =
                CanvasEdit::SetActive(rail_cam_button_name[static_cast<size_t>(j)], pos < count);
            set_label(toggle, "CAM " + std::to_string(pos + 1));
        }
        if (count < rail_cam_max) {
            eng::Node* add = CanvasEdit::SetActive("Button_cam_add", true);
            move_to_height_of(add,
                              CanvasEdit::search(rail_cam_button_name[static_cast<size_t>(count)]));
        } else {
            CanvasEdit::SetActive("Button_cam_add", false);
        }
        _editmode_init_camera_del();
        if (CanvasEdit* canvas = canvas_edit()) canvas->editcammode_set(cam_move_type);
        editcam_set(rail_cam_current);
        editcam_click(rail_cam_current);
    } else {
        for (const char* name : rail_cam_button_name) CanvasEdit::SetActive(name, false);
        CanvasEdit::SetActive("Button_cam_add", false);
        CanvasEdit::SetActive("Button_cam_del", false);
    }
    CanvasEdit::SetActiveWithTag(kViewTag, !flag);
    CanvasEdit::SetActiveWithTag(kCamMoveTag, flag);
    // The zoom moves the edit view, which the camera mode does not show.
    for (const char* name : {"ZoomBack", "Slider"}) CanvasEdit::SetActive(name, !flag);
}

void Edit::_editmode_init_camera_del() {
    eng::Node* toggle = editcam_toggle(rail_cam_current);
    if (toggle) toggle->set_active(true);
    eng::Node* del = CanvasEdit::SetActive("Button_cam_del", true);
    move_to_height_of(del, toggle);
}

void Edit::editcam_set(int pos) {
    if (pos < 0 || pos >= rail_cam_count()) return;
    rail_cam_current = pos;
    if (CanvasEdit* canvas = canvas_edit()) canvas->editcam_set(pos - rail_cam_first);
}

void Edit::editcam_click(int pos) {
    if (pos < 0 || pos >= rail_cam_count()) return;
    rail_cam_current = pos;
    const int first = rail_cam_first;
    editcam_window();
    if (first != rail_cam_first) {
        // The window moved: the labels and the lit toggle follow the selection.
        _editmode_init_camera(true);
        return;
    }
    const RailCamera& cam = *rail_cam[static_cast<size_t>(pos)];
    if (MainCam) MainCam->set_position_and_rotation(cam.point, eng::Quat::euler(cam.rot));
    _editmode_init_camera_del();
}

void Edit::editcam_add() {
    if (rail_cam_count() >= rail_cam_max) return;
    if (!change_within_budget([this] { rail_cam.push_back(std::make_shared<RailCamera>()); }, "")) {
        return;
    }
    _editmode_init_camera(true);
    editcam_set(rail_cam_count() - 1);
    commit_change();
}

void Edit::editcam_del() {
    if (rail_cam_current >= 0 && rail_cam_current < rail_cam_count()) {
        rail_cam.erase(rail_cam.begin() + rail_cam_current);
    }
    if (rail_cam.empty()) rail_cam.push_back(std::make_shared<RailCamera>());
    if (rail_cam_current >= rail_cam_count()) rail_cam_current = rail_cam_count() - 1;
    editcam_set(rail_cam_current);
    _editmode_init_camera(true);
    commit_change();
}

void Edit::editcam_movetype_click(EnumCamMoveType mode) {
    cam_move_type = mode;
}

void Edit::editcam_TouchDown() {
    const int pos = rail_cam_current;
    if (cam_move_type == CMT_ROTATE && pos >= 0 && pos < rail_cam_count()) {
        drag_start_point = rail_cam[static_cast<size_t>(pos)]->rot;
        edit_drag_mode = DM_PREVHANDLE;
    } else {
        drag_start_point = MainCam ? MainCam->position() : Vec3::zero();
        edit_drag_mode = DM_HANDLE;
    }
    drag_cam_start = MainCam ? MainCam->position() : Vec3::zero();
}

void Edit::editcam_TouchDrag(Vec3 scrn_diff) {
    const int pos = rail_cam_current;
    if (!MainCam || pos < 0 || pos >= rail_cam_count()) return;
    RailCamera& cam = *rail_cam[static_cast<size_t>(pos)];
    const float sx = scrn_diff.x;
    const float sy = scrn_diff.y;
    switch (cam_move_type) {
        case CMT_HEIGHT:
        case CMT_FORWARD: {
            const eng::Quat r = MainCam->rotation();
            // Not fenced in: a course camera costs nothing to build wherever it stands.
            const Vec3 p = cam_move_type == CMT_HEIGHT
                               ? course_camera_slide_height(drag_cam_start, r, sx, sy)
                               : course_camera_slide_forward(drag_cam_start, r, sx, sy);
            MainCam->set_position(p);
            cam.point = p;
            break;
        }
        case CMT_ROTATE: {
            cam.rot = course_camera_turn(drag_start_point, sx, sy);
            MainCam->set_rotation(eng::Quat::euler(cam.rot));
            break;
        }
        default:
            break;
    }
}

}  // namespace game
