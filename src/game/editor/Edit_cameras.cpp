#include "game/editor/Edit.h"

// The course's fixed cameras in the camera mode: the panel's camera controls, selecting,
// adding and deleting cameras, and the drags that move or turn the selected one. Until
// they are built here, each logs that it is missing and changes nothing.

namespace game {

using eng::Vec3;

void Edit::_editmode_init_camera(bool flag) {
    (void)flag;
    not_built("_editmode_init_camera");
}

void Edit::_editmode_init_camera_del() {
    not_built("_editmode_init_camera_del");
}

void Edit::editcam_set(int pos) {
    (void)pos;
    not_built("editcam_set");
}

void Edit::editcam_click(int pos) {
    (void)pos;
    not_built("editcam_click");
}

void Edit::editcam_add() {
    not_built("editcam_add");
}

void Edit::editcam_del() {
    not_built("editcam_del");
}

void Edit::editcam_movetype_click(EnumCamMoveType mode) {
    (void)mode;
    not_built("editcam_movetype_click");
}

void Edit::editcam_TouchDown() {
    not_built("editcam_TouchDown");
}

void Edit::editcam_TouchDrag(Vec3 scrn_diff) {
    (void)scrn_diff;
    not_built("editcam_TouchDrag");
}

}  // namespace game
