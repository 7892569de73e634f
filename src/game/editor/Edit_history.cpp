#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/Edit.h"

// Undo and redo. The history keeps deep copies of the course data (CourseHistory); the
// editor commits after every accepted change, so one decide, one delete, one new course or
// one camera drag is one step, and a gesture that changed nothing is none. Undo and redo
// rebuild the course from the restored lists as a load does, then bring the mode and the
// selections back into range: a vertex held across a restore would be a detached copy.

namespace game {

namespace {
constexpr float kOffCaptionAlpha = 0.4f;  // opacity of an off button's caption
}  // namespace

CourseSnapshot Edit::course_snapshot() const {
    return {{rail_command, rail_vertex_list, rail_cam}, rail_cam_current};
}

void Edit::commit_change() {
    if (restoring_) return;
    if (!history_started_) {
        history_reset();
        return;
    }
    if (history_.commit(course_snapshot())) {
        check_forget();
        recovery_note();
    }
    history_buttons();
}

void Edit::history_reset(bool saved) {
    history_.reset(course_snapshot(), saved);
    history_started_ = true;
    recovery_note();
    check_forget();
    history_buttons();
}

void Edit::history_saved() {
    // What was saved is what is under edit, so it becomes the committed state first.
    commit_change();
    history_.mark_saved();
}

bool Edit::undo_allowed() const {
    if (edit_mode == EM_NONE || drag_flag || mouse_drag_button_ >= 0) return false;
    if (edit_mode == EM_EDIT && edit_sub_mode != ESM_SELECT) return false;
    if (edit_mode == EM_ADD && addPoint) return false;
    return editor_alone();
}

bool Edit::can_undo() const {
    return history_.can_undo() && undo_allowed();
}

bool Edit::can_redo() const {
    return history_.can_redo() && undo_allowed();
}

void Edit::edit_undo() {
    if (!undo_allowed()) return;
    CourseSnapshot s;
    if (history_.undo(s)) apply_snapshot(s);
}

void Edit::edit_redo() {
    if (!undo_allowed()) return;
    CourseSnapshot s;
    if (history_.redo(s)) apply_snapshot(s);
}

void Edit::apply_snapshot(CourseSnapshot& s) {
    rail_command = std::move(s.course.commands);
    rail_vertex_list = std::move(s.course.rails);
    rail_cam = std::move(s.course.cameras);
    if (rail_cam.empty()) rail_cam.push_back(std::make_shared<RailCamera>());
    rail_cam_current =
        std::clamp(s.rail_cam_current, 0, static_cast<std::int32_t>(rail_cam.size()) - 1);
    addPoint = nullptr;
    edit_sub_mode = ESM_SELECT;
    course_edit_flag = !history_.at_saved();

    restoring_ = true;
    edit_rend();
    restoring_ = false;
    // The mode draws its markers for the restored course; the add mode needs an open end.
    enumEditMode mode = edit_mode;
    if (mode == EM_ADD && !last_vertex) {
        mode = EM_EDIT;
        editmode_button(EM_EDIT);
    }
    editmode_change(mode);
    check_forget();
    history_buttons();
    recovery_note();
}

void Edit::history_buttons() {
    const std::pair<bool, bool> state{can_undo(), can_redo()};
    // Called every frame: the buttons are searched for only when what they show changes.
    if (history_shown_ == state) return;
    history_shown_ = state;
    for (const auto& [name, on] :
         {std::pair{"Button_Undo", state.first}, std::pair{"Button_Redo", state.second}}) {
        eng::Node* n = CanvasEdit::search(name);
        auto* b = n ? n->get_component<eng::Button>() : nullptr;
        if (!b) {
            // Not built yet: the next call tries again.
            history_shown_.reset();
            continue;
        }
        b->set_interactable(on);
        // The off face lets the sky through and looks much like the on one: the caption
        // fades too, so an off button does not invite a press.
        eng::Node* label = n->find_child("Text");
        if (auto* t = label ? label->get_component<eng::Text>() : nullptr) {
            t->color.a = on ? 1.0f : kOffCaptionAlpha;
        }
    }
}

}  // namespace game
