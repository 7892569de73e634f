#include "game/editor/Edit.h"

// The rules of the add mode for a gesture: which object a touch-down grabs (the new
// piece's point and knobs) and what a drag does to it. Until they are built here, nothing
// is grabbed (every drag moves the view). The edit mode's rules are in Edit_points.cpp.

namespace game {

using eng::Vec3;

bool Edit::add_TouchDown(Vec3 scrn_pos) {
    (void)scrn_pos;
    if (addPoint) not_built("add_TouchDown");
    return false;
}

void Edit::add_TouchDrag(Vec3 diff, Vec3 scrn_diff) {
    (void)diff, (void)scrn_diff;
    not_built("add_TouchDrag");
}

}  // namespace game
