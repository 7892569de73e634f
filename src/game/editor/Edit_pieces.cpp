#include "game/editor/Edit.h"

// The piece generators of the add mode: straight line, curve, loop, splitter and elevator
// entry, each with its preview, decide and cancel, and the removal of the last piece.
// Until they are built here, each logs that it is missing and changes nothing.

namespace game {

using eng::Vec3;

void Edit::onAddButton() {
    not_built("onAddButton");
}

void Edit::onAddDelete() {
    not_built("onAddDelete");
}

void Edit::onAddLine() {
    not_built("onAddLine");
}

void Edit::onAddCurve() {
    not_built("onAddCurve");
}

void Edit::onAddLoop() {
    not_built("onAddLoop");
}

void Edit::onAddSplitter() {
    not_built("onAddSplitter");
}

void Edit::onAddEnterElevator() {
    not_built("onAddEnterElevator");
}

void Edit::edit_paramDialog_open() {
    not_built("edit_paramDialog_open");
}

void Edit::edit_lastvertex(RailVertexList& vertex, Vec3 bezier_f) {
    (void)vertex, (void)bezier_f;
    not_built("edit_lastvertex");
}

void Edit::edit_target(const RailVertexPtr& value) {
    (void)value;
    not_built("edit_target");
}

void Edit::edit_decide() {
    not_built("edit_decide");
}

void Edit::edit_cancel() {
    not_built("edit_cancel");
}

void Edit::curve_update() {
    not_built("curve_update");
}

void Edit::curve_decide() {
    not_built("curve_decide");
}

void Edit::curve_cancel() {
    not_built("curve_cancel");
}

void Edit::loop_update() {
    not_built("loop_update");
}

void Edit::loop_decide() {
    not_built("loop_decide");
}

void Edit::loop_cancel() {
    not_built("loop_cancel");
}

void Edit::splitter_decide() {
    not_built("splitter_decide");
}

void Edit::splitter_cancel() {
    not_built("splitter_cancel");
}

void Edit::enterelevator_decide() {
    not_built("enterelevator_decide");
}

void Edit::enterelevator_cancel() {
    not_built("enterelevator_cancel");
}

void Edit::Edit_add_curve_radius(float value) {
    (void)value;
    not_built("Edit_add_curve_radius");
}

void Edit::Edit_add_curve_degree(float value) {
    (void)value;
    not_built("Edit_add_curve_degree");
}

void Edit::Edit_add_curve_bank(float value) {
    (void)value;
    not_built("Edit_add_curve_bank");
}

void Edit::Edit_add_curve_offset(float value) {
    (void)value;
    not_built("Edit_add_curve_offset");
}

void Edit::Edit_add_curve_runway_pre(float value) {
    (void)value;
    not_built("Edit_add_curve_runway_pre");
}

void Edit::Edit_add_curve_runway_post(float value) {
    (void)value;
    not_built("Edit_add_curve_runway_post");
}

void Edit::Edit_add_loop_radius(float value) {
    (void)value;
    not_built("Edit_add_loop_radius");
}

void Edit::Edit_add_loop_offset(float value) {
    (void)value;
    not_built("Edit_add_loop_offset");
}

}  // namespace game
