#include "game/editor/Edit.h"

// Editing an existing point (its position, handles and bank) or an elevator (its place on
// the ground and its turn), with decide and cancel. Until they are built here, each logs
// that it is missing and changes nothing.

namespace game {

using eng::Vec3;

void Edit::onEditPoint(int i, int k) {
    (void)i, (void)k;
    not_built("onEditPoint");
}

void Edit::editpoint_update() {
    not_built("editpoint_update");
}

void Edit::editpoint_decide() {
    not_built("editpoint_decide");
}

void Edit::editpoint_cancel() {
    not_built("editpoint_cancel");
}

void Edit::editpoint_target(const RailVertexPtr& value) {
    (void)value;
    not_built("editpoint_target");
}

void Edit::onEditElevator() {
    not_built("onEditElevator");
}

void Edit::editelevator_update() {
    not_built("editelevator_update");
}

void Edit::editelevator_decide() {
    not_built("editelevator_decide");
}

void Edit::editelevator_cancel() {
    not_built("editelevator_cancel");
}

}  // namespace game
