#include <array>
#include <cmath>

#include "game/construct/Constract.h"
#include "game/editor/Edit.h"
#include "game/editor/EditDrag.h"
#include "game/editor/GrabChoice.h"

// The rules of the add mode for a gesture: which object a touch-down grabs (the new
// piece's point and knobs) and what a drag does to it. Until they are built here, nothing
// is grabbed (every drag moves the view). The edit mode's rules are in Edit_points.cpp.

namespace game {

using eng::Vec3;

namespace {

// How far the touch is from an object on screen, and the object's picking radius.
grab_choice::Candidate grab_candidate(const Edit& edit, Vec3 scrn_pos, Vec3 object) {
    float radius = 0.0f;
    const float distance = edit._screen_distance(scrn_pos, object, radius);
    return {distance, radius};
}

}  // namespace

bool Edit::add_TouchDown(Vec3 scrn_pos) {
    // Only a straight line and an elevator entry can be shaped on the course.
    if (!addPoint) return false;
    // In order of precedence: the new point, its rear knob, the open end's forward knob.
    std::array<grab_choice::Candidate, 3> candidates;
    if (edit_add_type != AT_ENTERELEVATOR) {
        candidates[0] = grab_candidate(*this, scrn_pos, addPoint->point);
    }
    candidates[1] = grab_candidate(*this, scrn_pos, add_handle_pos);
    candidates[2] = grab_candidate(*this, scrn_pos, prev_handle_pos);
    const std::optional<int> grabbed = grab_choice::choose(candidates);
    if (!grabbed) return false;
    static constexpr enumDragMode kModes[] = {DM_POINT, DM_HANDLE, DM_PREVHANDLE};
    edit_drag_mode = kModes[*grabbed];
    drag_start_point = *grabbed == 0   ? addPoint->point
                       : *grabbed == 1 ? add_handle_pos
                                       : prev_handle_pos;
    return true;
}

void Edit::add_TouchDrag(Vec3 diff, Vec3 scrn_diff) {
    (void)scrn_diff;
    if (!addPoint || !last_vertex) return;
    const bool line = edit_add_type == AT_LINE;
    if (!line && edit_add_type != AT_ENTERELEVATOR) return;
    Vec3 target = drag_start_point + diff;
    if (!eng::is_finite(target)) return;
    switch (edit_drag_mode) {
        case DM_POINT:
            if (!line) return;
            editlimit(target);
            addPoint->point = target;
            break;
        case DM_HANDLE:
            if (line) {
                drag_free_handle(*addPoint, HandleSide::Backward, target, edit_handle_min);
            } else {
                drag_length_handle(*addPoint, HandleSide::Backward, target, edit_handle_min);
            }
            break;
        case DM_PREVHANDLE:
            drag_length_handle(*last_vertex, HandleSide::Forward, target, edit_handle_min);
            break;
        default:
            return;
    }
    add_handle_pos =
        line ? rail_const->DrawEditing(*last_vertex, *addPoint, prev_handle_pos)
             : rail_const->DrawEditingEnterElevator(*last_vertex, *addPoint, prev_handle_pos);
}

}  // namespace game
