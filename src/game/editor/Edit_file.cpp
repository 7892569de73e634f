#include <string>

#include "game/editor/Edit.h"

// The file commands: new, load, save, save as, exit, import and export, with their
// questions and slot choosers, and the reload of the slot shown last at start-up. Until
// they are built here, each logs that it is missing and changes nothing.

namespace game {

using eng::Vec3;

void Edit::course_new() {
    not_built("course_new");
}

void Edit::course_new_save() {
    not_built("course_new_save");
}

void Edit::course_load() {
    not_built("course_load");
}

void Edit::course_load_save() {
    not_built("course_load_save");
}

void Edit::course_load_select() {
    not_built("course_load_select");
}

void Edit::course_save() {
    not_built("course_save");
}

void Edit::course_saveas() {
    not_built("course_saveas");
}

void Edit::course_exit() {
    not_built("course_exit");
}

void Edit::course_exit_save() {
    not_built("course_exit_save");
}

void Edit::course_exit_exit() {
    not_built("course_exit_exit");
}

void Edit::dialog_result_cancel() {
    not_built("dialog_result_cancel");
}

void Edit::import_exec() {
    not_built("import_exec");
}

void Edit::course_new_saveas(int slot) {
    (void)slot;
    not_built("course_new_saveas");
}

void Edit::course_load_save_slot(int slot) {
    (void)slot;
    not_built("course_load_save_slot");
}

void Edit::course_load_slot(int slot) {
    (void)slot;
    not_built("course_load_slot");
}

void Edit::course_saveas_slot(int slot) {
    (void)slot;
    not_built("course_saveas_slot");
}

void Edit::course_exit_save_slot(int slot) {
    (void)slot;
    not_built("course_exit_save_slot");
}

void Edit::import_callback(const std::string& param) {
    (void)param;
    not_built("import_callback");
}

bool Edit::_save(int slot) {
    (void)slot;
    not_built("_save");
    return false;
}

void Edit::course_load_startup() {
    // Nothing to reload until course files are built.
}

}  // namespace game
