#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/construct/Constract.h"
#include "game/editor/CanvasEditParam.h"
#include "game/editor/CanvasEditParamElevator.h"
#include "game/editor/Edit.h"
#include "game/editor/EditDrag.h"
#include "game/editor/EditPick.h"
#include "game/editor/GrabChoice.h"

// Editing an existing point (its position, handles and bank) or an elevator (its place on
// the ground and its turn), with decide and cancel, and the gestures of the edit mode: the
// tap that selects, the grabs and drags of the point and elevator editors.
//
// While a point is edited the built course holds the edited vertex and the course data do
// not; while an elevator is edited the course data already hold the change. Either way the
// backup taken at selection is what cancel puts back.
//
// Sections: selection (the tap); grabs and drags of the two editors; the point editor
// (open, preview, decide, cancel); the elevator editor (the same for an elevator).

namespace game {

using eng::Vec3;

namespace {

// What the panels' sliders can set (degrees).
constexpr float kBankMin = -90.0f;
constexpr float kBankMax = 90.0f;
constexpr float kDirectionMin = 0.0f;
constexpr float kDirectionMax = 360.0f;

}  // namespace

// ---- Selection.

void Edit::editselect_onTap(Vec3 scrn_pos) {
    const RailVertexList elevators = rail_const->DrawEditingSphereElevatorList();
    const TapPick pick = pick_tap(elevators, rail_const->DrawEditingSphereList(), [&](Vec3 world) {
        PickDistance d;
        d.distance = _screen_distance(scrn_pos, world, d.radius);
        return d;
    });
    switch (pick.kind) {
        case TapPick::Kind::Elevator:
            addPoint = elevators[static_cast<size_t>(pick.elevator)];
            onEditElevator();
            drag_start_point = addPoint->point;
            edit_drag_mode = DM_POINT;
            break;
        case TapPick::Kind::Point:
            edit_sub_mode = ESM_EDIT_POINT;
            onEditPoint(pick.line, pick.vertex);
            if (addPoint) drag_start_point = addPoint->point;
            edit_drag_mode = DM_POINT;
            break;
        case TapPick::Kind::None:
            break;
    }
}

// ---- Grabs and drags of the two editors.

bool Edit::editpoint_TouchDown(Vec3 scrn_pos) {
    if (!addPoint) return false;
    const bool point_editor = edit_sub_mode == ESM_EDIT_POINT;
    const bool elevator_editor = edit_sub_mode == ESM_EDIT_ELEVATOR;
    if (!point_editor && !elevator_editor) return false;

    // In order of precedence, which also settles equal distances; a candidate that the
    // point's kind does not allow keeps the excluded distance.
    const bool allowed[] = {elevator_editor || edit_point_type == EPT_POINT,
                            elevator_editor || edit_point_type != EPT_ENTER,
                            point_editor && edit_point_type != EPT_EXIT};
    const Vec3 positions[] = {addPoint->point, add_handle_pos, prev_handle_pos};
    static constexpr enumDragMode kModes[] = {DM_POINT, DM_HANDLE, DM_PREVHANDLE};
    std::array<grab_choice::Candidate, 3> candidates;
    for (size_t c = 0; c < candidates.size(); ++c) {
        if (!allowed[c]) continue;
        candidates[c].distance = _screen_distance(scrn_pos, positions[c], candidates[c].radius);
    }
    const std::optional<int> grabbed = grab_choice::choose(candidates);
    if (!grabbed) return false;
    edit_drag_mode = kModes[*grabbed];
    drag_start_point = positions[*grabbed];
    return true;
}

void Edit::editpoint_TouchDrag(Vec3 diff, Vec3 scrn_diff) {
    (void)scrn_diff;
    if (!addPoint || !eng::is_finite(diff)) return;
    Vec3 t = drag_start_point + diff;

    if (edit_sub_mode == ESM_EDIT_ELEVATOR) {
        // The whole course is built again for an elevator, so only for a real change.
        if (edit_drag_mode == DM_POINT) {
            Vec3 p = elevator_drag_target(drag_start_point, diff);
            editlimit(p);
            if (p == addPoint->point) return;
            addPoint->point = p;
        } else if (edit_drag_mode == DM_HANDLE) {
            const float turn = elevator_turn_degree(addPoint->point, t, addPoint->degree);
            if (turn == addPoint->degree) return;
            addPoint->degree = turn;
        } else {
            return;
        }
        editelevator_update();
        return;
    }
    if (edit_sub_mode != ESM_EDIT_POINT) return;

    RailVertex& v = *addPoint;
    bool changed = false;
    switch (edit_drag_mode) {
        case DM_POINT:
            if (edit_point_type != EPT_POINT) return;
            editlimit(t);
            v.point = t;
            changed = true;
            break;
        case DM_HANDLE:
        case DM_PREVHANDLE: {
            const bool forward = edit_drag_mode == DM_HANDLE;
            const HandleSide side = forward ? HandleSide::Forward : HandleSide::Backward;
            // An exit has only its forward handle, an entry only its backward one, and
            // both keep their direction.
            const enumEditPointType length_only = forward ? EPT_EXIT : EPT_ENTER;
            if (edit_point_type == EPT_POINT) {
                changed = drag_free_handle(v, side, t, edit_handle_min);
            } else if (edit_point_type == length_only) {
                changed = drag_length_handle(v, side, t, edit_handle_min);
            }
            break;
        }
        default:
            break;
    }
    if (changed) editpoint_update();
}

void Edit::editpoint_leave() {
    if (edit_sub_mode == ESM_EDIT_POINT) {
        editpoint_cancel();
        engine().scenes().unload(CanvasEditParam::SCENE_NAME);
    } else if (edit_sub_mode == ESM_EDIT_ELEVATOR) {
        editelevator_cancel();
        engine().scenes().unload(CanvasEditParamElevator::SCENE_NAME);
    }
}

// ---- The point editor.

void Edit::onEditPoint(int i, int k) {
    edit_sub_mode = ESM_EDIT_POINT;
    edit_point_pos_1 = i;
    edit_point_pos_2 = k;
    edit_point_backup = nullptr;
    rail_const->EditClear();
    edit_point_type = EPT_POINT;
    if (k == 0) {
        edit_point_type = EPT_EXIT;
    } else if (i >= 0 && static_cast<size_t>(i) < rail_vertex_list.size() &&
               static_cast<size_t>(k) <= rail_vertex_list[static_cast<size_t>(i)].size() &&
               rail_vertex_list[static_cast<size_t>(i)][static_cast<size_t>(k - 1)]->type ==
                   RailVertex::RVT_ENTERTOELEVATOR) {
        edit_point_type = EPT_ENTER;
    }
    addPoint = rail_const->DrawEditingPoint(i, k, add_handle_pos, prev_handle_pos);
    if (!addPoint) {
        // The builder has no such point: stay in the selection.
        eng::log().warning("Edit: no point " + std::to_string(i) + "," + std::to_string(k));
        editpoint_cancel();
        return;
    }
    edit_point_backup = addPoint->Clone();
    engine().scenes().load_additive(CanvasEditParam::SCENE_NAME);
    view_clear_pending_ = true;
}

void Edit::editpoint_update() {
    rail_const->DrawEditingPointUpdate(edit_point_pos_1, edit_point_pos_2, addPoint);
    addPoint = rail_const->DrawEditingPoint(edit_point_pos_1, edit_point_pos_2, add_handle_pos,
                                            prev_handle_pos);
}

void Edit::editpoint_target(const RailVertexPtr& value) {
    if (!value) return;
    const bool elevator_editor = edit_sub_mode == ESM_EDIT_ELEVATOR;
    if (!std::isfinite(value->degree)) {
        // Only a broken caller sends this; the turn stays what it was.
        eng::log().warning("Edit: refused a turn that is not a number");
        value->degree = elevator_editor     ? current_elevator_turn(value->index)
                        : edit_point_backup ? edit_point_backup->degree
                                            : 0.0f;
    }
    value->degree = elevator_editor ? std::clamp(value->degree, kDirectionMin, kDirectionMax)
                                    : std::clamp(value->degree, kBankMin, kBankMax);
    // Exits and entries keep their bank (decide takes only their handle's length).
    if (!elevator_editor && edit_point_type != EPT_POINT && edit_point_backup) {
        value->degree = edit_point_backup->degree;
    }
    addPoint = value;
    addPoint->bankUpdate();
    if (elevator_editor) {
        editelevator_update();
    } else {
        editpoint_update();
    }
}

float Edit::current_elevator_turn(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= rail_command.size()) return 0.0f;
    const FloatArray& p = rail_command[static_cast<size_t>(index)]->param1;
    return p && !p->empty() && std::isfinite((*p)[0]) ? (*p)[0] : 0.0f;
}

RailVertexList* Edit::stored_line_of_point(int i, int k) {
    const RailVertexLists& built = rail_const->vertex_list;
    if (i < 0 || static_cast<size_t>(i) >= built.size() ||
        static_cast<size_t>(i) >= rail_vertex_list.size()) {
        return nullptr;
    }
    RailVertexList& line = rail_vertex_list[static_cast<size_t>(i)];
    // Built line i is its exit followed by stored list i; a course whose commands leave a
    // rail out (a splitter with nothing before it) breaks that, and a write would land on
    // another rail.
    if (built[static_cast<size_t>(i)].size() != line.size() + 1) return nullptr;
    if (k < 1 || static_cast<size_t>(k) > line.size()) return nullptr;
    return &line;
}

bool Edit::editpoint_decide() {
    if (!addPoint || edit_sub_mode != ESM_EDIT_POINT) return true;
    const int i = edit_point_pos_1;
    const int k = edit_point_pos_2;
    RailVertexList* line = edit_point_type == EPT_EXIT ? nullptr : stored_line_of_point(i, k);
    if (edit_point_type != EPT_EXIT && !line) {
        eng::log().warning("Edit: point " + std::to_string(i) + "," + std::to_string(k) +
                           " has no place in the course's lists; the edit is not kept");
        editpoint_cancel();
        return true;
    }
    const bool kept = change_within_budget([&] { editpoint_write(line); },
                                           "Move the point back, or cancel the edit.");
    if (!kept) return false;
    course_edit_flag = true;
    edit_rend();
    edit_point_backup = nullptr;
    editpoint_cancel();
    return true;
}

void Edit::editpoint_write(RailVertexList* line) {
    const int i = edit_point_pos_1;
    const int k = edit_point_pos_2;
    switch (edit_point_type) {
        case EPT_ENTER:
            (*line)[static_cast<size_t>(k - 1)]->bezier_r = addPoint->bezier_r;
            break;
        case EPT_EXIT:
            exit_handle_store(i, addPoint->bezier_f.length());
            break;
        case EPT_POINT: {
            // The edited point stays absolute: a refused edit keeps the editor open on it.
            const RailVertexPtr absolute = addPoint;
            const RailVertexPtr stored = addPoint->Clone();
            const Vec3 before =
                rail_const->vertex_list[static_cast<size_t>(i)][static_cast<size_t>(k - 1)]->point;
            stored->point -= before;
            const Vec3 moved = stored->point - (*line)[static_cast<size_t>(k - 1)]->point;
            (*line)[static_cast<size_t>(k - 1)] = stored;
            if (static_cast<size_t>(k) < line->size()) {
                RailVertexPtr& g = (*line)[static_cast<size_t>(k)];
                if (g->type == RailVertex::RVT_ENTERTOELEVATOR) {
                    // The entry is placed again for the moved point's height.
                    RailVertexPtr entry =
                        rail_const->elevator_enter(g->degree, g->bezier_r.length(), *absolute);
                    entry->point -= absolute->point;
                    g = entry;
                } else {
                    // Everything after the point stays where it was.
                    g->point -= moved;
                }
            }
            break;
        }
        default:
            break;
    }
}

void Edit::editpoint_cancel() {
    if (edit_point_backup && edit_sub_mode == ESM_EDIT_POINT) {
        addPoint = edit_point_backup;
        editpoint_update();
    }
    edit_sub_mode = ESM_SELECT;
    addPoint = nullptr;
    rail_const->EditClear();
    rail_const->DrawEditingSphere();
    rail_const->DrawEditingSphereElevator();
}

// ---- The elevator editor.

void Edit::onEditElevator() {
    if (!addPoint || addPoint->index < 0 ||
        static_cast<size_t>(addPoint->index) >= rail_command.size()) {
        addPoint = nullptr;
        return;
    }
    // A deep copy: RailCommand::Clone would share the parameter arrays.
    editelevator_command_backup = deep_copy(*rail_command[static_cast<size_t>(addPoint->index)]);
    edit_sub_mode = ESM_EDIT_ELEVATOR;
    rail_const->EditClear();
    rail_const->DrawEditingElevator(addPoint, add_handle_pos);
    engine().scenes().load_additive(CanvasEditParamElevator::SCENE_NAME);
    view_clear_pending_ = true;
}

void Edit::editelevator_update() {
    if (!addPoint) return;
    rail_const->DrawEditingElevatorUpdate(addPoint);
    rail_const->DrawEditingElevator(addPoint, add_handle_pos);
}

bool Edit::editelevator_decide() {
    // The course data hold the moved elevator already.
    const std::string why = course_over_budget();
    if (!why.empty()) {
        budget_refused(why, "Move the elevator back, or cancel the edit.");
        return false;
    }
    editelevator_command_backup = nullptr;
    course_edit_flag = true;
    editelevator_cancel();
    return true;
}

void Edit::editelevator_cancel() {
    if (editelevator_command_backup && addPoint && addPoint->index >= 0 &&
        static_cast<size_t>(addPoint->index) < rail_command.size()) {
        rail_command[static_cast<size_t>(addPoint->index)] = editelevator_command_backup;
    }
    addPoint = nullptr;
    edit_rend();
    edit_sub_mode = ESM_SELECT;
    rail_const->EditClear();
    rail_const->DrawEditingSphere();
    rail_const->DrawEditingSphereElevator();
}

}  // namespace game
