#include <array>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/image/Image.h"
#include "game/construct/Constract.h"
#include "game/construct/CourseBudget.h"
#include "game/editor/Edit.h"
#include "game/editor/SlotSave.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"
#include "game/play/PlaySearch.h"
#include "game/startup/Consent.h"
#include "game/ui/CanvasDialog.h"
#include "game/ui/CanvasDialogSave.h"
#include "game/ui/Capture.h"

// The file commands: new, load, save, save as, exit, import and export, with their
// questions and slot choosers, and the reload of the slot shown last at start-up.
//
// A save is all or nothing: the thumbnail is taken first, then the document and the
// thumbnail are written together (SlotSave.h). When that fails the player is told why, and
// the slot, the stored current course and the changed mark stay as they were; a command
// that was to go on after the save (a new course, a load, leaving) stops there, so the
// changes are not lost.

namespace game {

namespace {

constexpr int kExportSlot = CanvasDialogSave::EXPORT_SLOT;

bool is_user_slot(int slot) {
    return slot >= 0 && slot != kExportSlot;
}

// Answers of dialogs may come after the editor scene was replaced; they go to whichever
// editor is there then, never to a stored pointer.
template <class... Args>
auto to_editor(eng::Engine& e, void (Edit::*op)(Args...)) {
    return [&e, op](Args... args) {
        if (auto* edit = find_in_scenes<Edit>(e, "Script")) (edit->*op)(args...);
    };
}

}  // namespace

void Edit::unless_changed(void (Edit::*go_on)(), void (Edit::*save_first)()) {
    if (!course_edit_flag) {
        (this->*go_on)();
        return;
    }
    eng::Engine& e = engine();
    CanvasDialog::DialogParam(e, dig_mesg_neversaved, to_editor(e, save_first), to_editor(e, go_on),
                              to_editor(e, &Edit::dialog_result_cancel));
}

void Edit::save_then(void (Edit::*go_on)(), void (Edit::*chosen)(int)) {
    if (is_user_slot(current_save_slot)) {
        if (_save(current_save_slot)) (this->*go_on)();
        return;
    }
    choose_slot_to_save(chosen, false);
}

void Edit::save_into_then(int slot, void (Edit::*go_on)()) {
    if (slot < 0) return;
    if (_save(slot)) (this->*go_on)();
}

void Edit::choose_slot_to_save(void (Edit::*then)(int), bool export_flag) {
    eng::Engine& e = engine();
    // The chooser stores the name it asked for before it answers; a save that then fails
    // puts the slot's old name back, so the old course keeps its own name.
    std::array<std::string, CanvasDialogSave::EXPORT_SLOT> names;
    for (int i = 0; i < kExportSlot; ++i)
        names[static_cast<size_t>(i)] = SaveData::course_name_get(i);
    CanvasDialogSave::DialogParam(
        e, dig_mesg_saveas, true,
        [&e, then, names](int slot) {
            auto* edit = find_in_scenes<Edit>(e, "Script");
            if (!edit) return;
            if (is_user_slot(slot))
                edit->name_before_save_ = {slot, names[static_cast<size_t>(slot)]};
            (edit->*then)(slot);
            edit->name_before_save_.reset();
        },
        export_flag);
}

void Edit::course_new() {
    unless_changed(&Edit::edit_init, &Edit::course_new_save);
}

void Edit::course_new_save() {
    save_then(&Edit::edit_init, &Edit::course_new_saveas);
}

void Edit::course_new_saveas(int slot) {
    save_into_then(slot, &Edit::edit_init);
}

void Edit::course_load() {
    unless_changed(&Edit::course_load_select, &Edit::course_load_save);
}

void Edit::course_load_save() {
    save_then(&Edit::course_load_select, &Edit::course_load_save_slot);
}

void Edit::course_load_save_slot(int slot) {
    save_into_then(slot, &Edit::course_load_select);
}

void Edit::course_load_select() {
    eng::Engine& e = engine();
    CanvasDialogSave::DialogParam(e, dig_mesg_loadfrom, false,
                                  to_editor(e, &Edit::course_load_slot), true);
}

void Edit::course_load_slot(int slot) {
    if (slot < 0) return;
    if (slot == kExportSlot) {
        import_exec();
        return;
    }
    load_into_editor(slot);
}

void Edit::course_save() {
    if (!is_user_slot(current_save_slot)) {
        course_saveas();
        return;
    }
    _save(current_save_slot);
}

void Edit::course_saveas() {
    choose_slot_to_save(&Edit::course_saveas_slot, true);
}

void Edit::course_saveas_slot(int slot) {
    if (slot < 0) return;
    // The export is named after the exchange slot, which the player cannot name: the slot
    // takes the name of the course it now holds. A course from a user slot brings that
    // slot's name, one from the exchange slot (an import) keeps its own, and a course never
    // saved has none, so it does not go out under the name of whatever was there before.
    const bool from_exchange = current_save_slot == kExportSlot;
    const std::string name = is_user_slot(current_save_slot)
                                 ? SaveData::course_name_get(current_save_slot)
                                 : std::string();
    if (!_save(slot)) return;
    if (slot == kExportSlot) {
        if (!from_exchange) SaveData::course_name_set(kExportSlot, name);
        Consent::course_export(engine(), Consent::persistent_directory(engine()), slot);
    }
}

void Edit::course_exit() {
    unless_changed(&Edit::course_exit_exit, &Edit::course_exit_save);
}

void Edit::course_exit_save() {
    save_then(&Edit::course_exit_exit, &Edit::course_exit_save_slot);
}

void Edit::course_exit_save_slot(int slot) {
    save_into_then(slot, &Edit::course_exit_exit);
}

void Edit::course_exit_exit() {
    recovery_leave();
    engine().scenes().load("Main");
}

void Edit::dialog_result_cancel() {}

void Edit::import_exec() {
    Consent::course_import(engine(), "Script", "import_callback",
                           Consent::persistent_directory(engine()), kExportSlot);
}

void Edit::import_callback(const std::string& param) {
    (void)param;
    load_into_editor(kExportSlot);
}

void Edit::course_load_startup() {
    const int slot = SaveData::savedata_current_course();
    if (slot < 0) return;
    if (slot == kExportSlot) {
        import_callback("");
    } else {
        course_load_slot(slot);
    }
}

void Edit::load_into_editor(int slot) {
    const std::filesystem::path path = CourceData::slot_path(slot);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // An empty slot: the player starts afresh there.
        edit_init();
        history_reset();
        return;
    }
    std::string why;
    auto course = read_checked_course(path, &why);
    if (!course) {
        // A document that is there but refused keeps what is under edit: the player may
        // have chosen the wrong slot.
        eng::log().warning("Edit: slot " + std::to_string(slot) + " refused: " + why);
        CanvasDialog::DialogNotice(engine(), "This course cannot be loaded.\n" + why);
        return;
    }
    rail_command = std::move(course->commands);
    rail_vertex_list = std::move(course->rails);
    rail_cam = std::move(course->cameras);
    // Thumbnails and the camera mode need a first course camera; only a file from
    // elsewhere can lack one.
    if (rail_cam.empty()) rail_cam.push_back(std::make_shared<RailCamera>());
    current_save_slot = slot;
    course_edit_flag = false;
    edit_rend();
    editmode_for_open_end();
    SaveData::savedata_current_course(slot);
    history_reset();
}

bool Edit::_save(int slot) {
    try {
        // Every change was checked when it was made; a slot the game would refuse to load
        // is still never written.
        const std::string over = course_over_budget();
        if (!over.empty()) throw std::runtime_error("The game could not load it: " + over + ".");
        // The editing previews stay out of the thumbnail: the capture camera does not see
        // the layer "EDIT".
        if (eng::Node* editing = engine().scenes().find("CourseEditing")) {
            for (const auto& child : editing->children())
                child->set_layer_recursive(LayerEditObject);
        }
        eng::Node& capture_node = scene_node("Capture Camera");
        auto* camera = capture_node.get_component<eng::Camera>();
        auto* capture = capture_node.get_component<Capture>();
        if (!camera || !capture) throw std::runtime_error("the editor has no capture camera");
        const RailCamera first = rail_cam.empty() ? RailCamera{} : *rail_cam.front();
        capture_node.set_position_and_rotation(first.point, eng::Quat::euler(first.rot));
        const auto& renderer = engine().get<eng::Renderer>();
        const eng::Image thumbnail = capture->take_image(
            *camera, thumbnail_area(renderer.screen_width(), renderer.screen_height()), false);
        camera->set_enabled(false);
        write_course_slot(slot, thumbnail, rail_command, rail_vertex_list, rail_cam);
    } catch (const std::exception& e) {
        eng::log().error(std::string("Edit: saving slot ") + std::to_string(slot) +
                         " failed: " + e.what());
        CanvasDialog::DialogNotice(engine(),
                                   std::string("The course could not be saved.\n") + e.what());
        if (name_before_save_ && name_before_save_->first == slot) {
            SaveData::course_name_set(slot, name_before_save_->second);
        }
        return false;
    }
    current_save_slot = slot;
    SaveData::savedata_current_course(slot);
    course_edit_flag = false;
    history_saved();
    return true;
}

}  // namespace game
