#include "game/editor/Edit.h"

// The rules of the add and the edit mode for a gesture: which object a touch-down grabs
// (the new piece's point and knobs, the edited point or elevator and their knobs), what a
// drag does to it, and what a tap in the selection selects. Until they are built here,
// nothing is grabbed (every drag moves the view) and a tap selects nothing.

namespace game {

using eng::Vec3;

bool Edit::add_TouchDown(Vec3 scrn_pos) {
    (void)scrn_pos;
    if (addPoint) not_built("add_TouchDown");
    return false;
}

bool Edit::editpoint_TouchDown(Vec3 scrn_pos) {
    (void)scrn_pos;
    if (addPoint) not_built("editpoint_TouchDown");
    return false;
}

void Edit::add_TouchDrag(Vec3 diff, Vec3 scrn_diff) {
    (void)diff, (void)scrn_diff;
    not_built("add_TouchDrag");
}

void Edit::editpoint_TouchDrag(Vec3 diff, Vec3 scrn_diff) {
    (void)diff, (void)scrn_diff;
    not_built("editpoint_TouchDrag");
}

void Edit::editselect_onTap(Vec3 scrn_pos) {
    (void)scrn_pos;
    not_built("editselect_onTap");
}

}  // namespace game
