#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/NumberText.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/construct/Constract.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/Edit.h"

namespace game {

using eng::Vec3;

namespace {
// Where the side view looks from for a vertex: across its forward handle, level.
Vec3 side_direction(const RailVertex* v) {
    if (!v) return Vec3::forward();
    const Vec3 f = v->bezier_f;
    const Vec3 d = eng::normalize({f.z, 0.0f, -f.x});
    // A vertical or zero handle has no across; looking at the target beats looking nowhere.
    return d == Vec3::zero() ? Vec3::forward() : d;
}

// The panels that stand over the course while something on it is edited.
constexpr const char* kEditPanels[] = {"EditParamCanvas", "EditParamElevatorCanvas",
                                       "EditParamCurveCanvas"};
// The markers of what is being edited, each to be seen beside its panel.
constexpr const char* kEditedMarkers[] = {"Edit_Point", "Edit_Knob_f", "Edit_Knob_r",
                                          "Edit_Elevator", "Edit_Knob_Direction"};
constexpr float kClearMargin = 0.06f;  // of the screen height, kept free around a panel
constexpr float kLeftColumn = 0.17f;   // of the screen height: the view buttons' column

const eng::Node* open_panel(const eng::Engine& engine) {
    for (const char* name : kEditPanels) {
        const eng::Node* canvas = engine.scenes().find(name);
        const eng::Node* panel = canvas ? canvas->find_child("Panel") : nullptr;
        if (panel) return panel;
    }
    return nullptr;
}

bool inside(Vec3 s, const eng::Rect& r, float margin) {
    return s.x >= r.x - margin && s.x <= r.x + r.width + margin && s.y >= r.y - margin &&
           s.y <= r.y + r.height + margin;
}
}  // namespace

void Edit::edit_cam_set() {
    edit_cam_dir_vec = Vec3::forward();
    switch (edit_cam_dir_type) {
        case CD_XY:
            edit_cam_dir_vec = {0.0f, 0.0f, 1.0f};
            break;
        case CD_XZ:
            edit_cam_dir_vec = {0.0f, -1.0f, 0.0f};
            break;
        case CD_YZ:
            edit_cam_dir_vec = {1.0f, 0.0f, 0.0f};
            break;
        case CD_SIDE:
            edit_cam_dir_vec = side_direction(addPoint ? addPoint.get() : last_vertex.get());
            break;
        case CD_ROTATION:
            // The orbit is driven by drags alone.
            return;
        default:
            break;
    }
    if (edit_cam_reverse_flag && edit_cam_dir_type != CD_XZ) edit_cam_dir_vec = -edit_cam_dir_vec;
    if (!MainCam || !edit_cam_target) return;
    const Vec3 target = edit_cam_target->point;
    // In the top view the look rotation keeps world +z up on the screen.
    MainCam->set_position_and_rotation(
        target - edit_cam_dir_vec * (edit_cam_distance - edit_cam_offset),
        eng::Quat::look_rotation(edit_cam_dir_vec));
}

void Edit::view_change(enumCamDir camtype) {
    if (camtype < CD_XY || camtype >= CD_MAX) {
        engine().log().warning("Edit: no view " + std::to_string(static_cast<int>(camtype)));
        return;
    }
    edit_cam_reverse_flag = camtype == edit_cam_dir_type && !edit_cam_reverse_flag;
    edit_cam_dir_type = camtype;
    edit_cam_set();
}

void Edit::view_zoom(float offset) {
    if (!std::isfinite(offset)) {
        engine().log().warning("Edit: zoom " + eng::format_general(offset) + " ignored");
        return;
    }
    if (edit_mode == EM_CAMERA) {
        // The view is the selected course camera there: zooming would leave it, and the next
        // drag would store a camera the player never saw.
        zoom_shown();
        return;
    }
    // Beyond the slider's range the camera would reach or pass its target.
    offset = std::clamp(offset, ZOOM_MIN, ZOOM_MAX);
    edit_cam_offset = offset;
    zoom_shown();
    if (!MainCam || !edit_cam_target) return;
    const Vec3 target = edit_cam_target->point;
    const float distance = edit_cam_distance - offset;
    if (edit_cam_dir_type != CD_ROTATION) {
        MainCam->set_position(target - edit_cam_dir_vec * distance);
        return;
    }
    Vec3 away = eng::normalize(MainCam->position() - target);
    if (away == Vec3::zero()) away = -MainCam->forward();
    MainCam->set_position(target + away * distance);
}

void Edit::view_reset() {
    edit_cam_dir_type = CD_XY;
    edit_cam_reverse_flag = false;
    view_zoom(0.0f);
    if (last_vertex) {
        edit_cam_set_target(last_vertex);
    } else {
        if (!edit_cam_target) edit_cam_target = std::make_shared<RailVertex>();
        edit_cam_target->point = {0.0f, 5.0f, 0.0f};
    }
    edit_cam_set();
}

void Edit::piece_view_from_above() {
    if (!MainCam || !last_vertex) return;
    piece_view_ = PieceView{edit_cam_dir_type, edit_cam_reverse_flag,
                            edit_cam_target ? edit_cam_target->Clone() : nullptr,
                            MainCam->position(), MainCam->rotation()};
    edit_cam_dir_type = CD_XZ;
    edit_cam_reverse_flag = false;
    edit_cam_target = last_vertex->Clone();
    edit_cam_set();
}

void Edit::piece_view_back(bool decided) {
    if (!piece_view_) return;
    edit_cam_dir_type = piece_view_->dir;
    edit_cam_reverse_flag = piece_view_->reverse;
    if (!decided) {
        // Nothing was added: the player looks at the course exactly as before.
        edit_cam_target = piece_view_->target;
        if (MainCam)
            MainCam->set_position_and_rotation(piece_view_->position, piece_view_->rotation);
    }
    piece_view_.reset();
}

void Edit::view_keep_clear() {
    if (!view_clear_pending_ || drag_flag || !main_cam || !MainCam) return;
    const eng::Node* panel = open_panel(engine());
    if (!panel) {
        // Not loaded yet; or closed already, and then there is nothing to keep clear.
        if (edit_sub_mode == ESM_SELECT && !piece_view_) view_clear_pending_ = false;
        return;
    }
    view_clear_pending_ = false;
    std::vector<Vec3> keep;
    if (const eng::Node* editing = engine().scenes().find("CourseEditing")) {
        for (const auto& child : editing->children()) {
            for (const char* name : kEditedMarkers) {
                if (child->name() == name && child->active_self())
                    keep.push_back(child->position());
            }
        }
    }
    if (piece_view_ && rail_const) {
        for (const RailVertexPtr& v : rail_const->add_vertex) keep.push_back(v->point);
    }
    const float h = static_cast<float>(main_cam->target_height());
    const eng::Rect covered = eng::screen_rect_of(*panel);
    Vec3 centre;
    int seen = 0;
    bool hidden = false;
    for (const Vec3& p : keep) {
        const Vec3 s = main_cam->world_to_screen(p);
        if (s.z <= 0.0f) continue;
        centre += s;
        ++seen;
        hidden = hidden || inside(s, covered, kClearMargin * h);
    }
    if (!hidden) return;
    centre = centre / static_cast<float>(seen);
    // The middle of the screen left of the panel, at the objects' depth.
    const Vec3 want{(kLeftColumn * h + covered.x - kClearMargin * h) * 0.5f, h * 0.5f, centre.z};
    const Vec3 shift = main_cam->screen_to_world(want) - main_cam->screen_to_world(centre);
    if (!eng::is_finite(shift)) return;
    MainCam->set_position(MainCam->position() - shift);
    // The view buttons and the zoom keep the slid view: the target slides with it.
    if (edit_cam_target) edit_cam_target->point -= shift;
}

void Edit::zoom_shown() {
    if (CanvasEdit* canvas = canvas_edit()) canvas->editzoom_set(edit_cam_offset);
}

void Edit::edit_cam_set_target(const RailVertexPtr& rv) {
    if (rv) edit_cam_target = rv->Clone();
}

void Edit::editlimit(Vec3& pos) {
    auto limit = [](float& v, float lo, float hi) {
        if (v > hi) v = hi;
        if (v < lo) v = lo;
    };
    limit(pos.x, editlimit_x_min, editlimit_x_max);
    limit(pos.y, editlimit_y_min, editlimit_y_max);
    limit(pos.z, editlimit_z_min, editlimit_z_max);
    RailVertex::roundVector(pos);
}

}  // namespace game
