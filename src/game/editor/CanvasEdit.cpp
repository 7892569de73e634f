/*
 * Binds the editor panel's controls to Edit and lets Edit drive the same controls back. awake
 * publishes the panel's node in the static _canvas, through which the controls are found by name
 * or tag; start then finds Edit, keeps the toggles and adds the listeners, skipping a control that
 * is absent. In the other direction, the mode, camera and move-type setters switch a toggle on and
 * so run its listener, while editzoom_set moves the slider silently.
 */
#include "game/editor/CanvasEdit.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/play/PlaySearch.h"
#include "game/ui/SliderValueConverter.h"

namespace game {

namespace {
// The zoom slider: -8 (away) to 8 (closer) world units in steps of 0.1.
constexpr float kZoomStep = 0.1f;
}  // namespace

eng::Node* CanvasEdit::search(std::string_view name) {
    return find_direct_child(_canvas, name);
}

eng::Node* CanvasEdit::SetActive(std::string_view name, bool b) {
    eng::Node* n = search(name);
    if (n) n->set_active(b);
    return n;
}

std::vector<eng::Node*> CanvasEdit::search_tag(std::string_view tag) {
    std::vector<eng::Node*> found;
    if (!_canvas) return found;
    for (const auto& child : _canvas->children()) {
        // A child waiting to be destroyed is still in the list; returning it would hand the caller
        // a pointer that is about to dangle.
        if (!child->is_destroy_pending() && child->compare_tag(tag)) found.push_back(child.get());
    }
    return found;
}

std::vector<eng::Node*> CanvasEdit::SetActiveWithTag(std::string_view tag, bool b) {
    // The matches are collected before the first one is switched, so whatever the switching sets
    // off cannot disturb the walk over the children.
    std::vector<eng::Node*> found = search_tag(tag);
    for (eng::Node* n : found) n->set_active(b);
    return found;
}

eng::Toggle* CanvasEdit::toggle(std::string_view name) const {
    eng::Node* n = search(name);
    return n ? n->get_component<eng::Toggle>() : nullptr;
}

void CanvasEdit::switch_on(eng::Toggle* t) {
    if (t) t->set_is_on(true);
}

void CanvasEdit::awake() {
    // The controller reaches the controls through the class from its own start on, so the
    // panel is known before any component starts.
    _canvas = &node();
}

void CanvasEdit::start() {
    eng::Node* script = engine().scenes().find("Script");
    script_edit = script ? script->get_component<Edit>() : nullptr;
    // Without an Edit no listener is added and zoom_ stays null, so the controls do nothing.
    if (!script_edit) {
        engine().log().error("CanvasEdit: no Edit on \"Script\"");
        return;
    }
    // The listeners capture this pointer by value and not the panel, so they depend on Edit being
    // alive, not on this component.
    Edit* edit = script_edit;

    if (eng::Node* n = search("Slider")) {
        if (auto* slider = n->get_component<eng::Slider>()) {
            zoom_ = std::make_shared<SliderValueConverter>(slider, nullptr, Edit::ZOOM_MIN,
                                                           Edit::ZOOM_MAX, kZoomStep, 0.0f);
            // The captured copy of the shared pointer keeps the converter alive for as long as the
            // slider keeps this listener, even if the panel lets go of zoom_ first.
            slider->value_changed.add_listener(
                [edit, zoom = zoom_](float) { edit->view_zoom(zoom->update()); });
        }
    }
    if (eng::Toggle* marble = toggle("ToggleMarble")) {
        marble->value_changed.add_listener([edit](bool on) { edit->ball_test(on); });
    }

    // The mode and move-type handlers ignore the new state: in an exclusive group the toggle
    // going on reports last and decides.
    auto on_any_change = [](eng::Toggle* t, auto action) {
        if (t) t->value_changed.add_listener([action](bool) { action(); });
    };
    toggle_em_add = toggle("ToggleModeAdd");
    toggle_em_edit = toggle("ToggleModeEdit");
    toggle_em_camera = toggle("ToggleModeCamera");
    on_any_change(toggle_em_add, [edit] { edit->editmode_click(Edit::EM_ADD); });
    on_any_change(toggle_em_edit, [edit] { edit->editmode_click(Edit::EM_EDIT); });
    on_any_change(toggle_em_camera, [edit] { edit->editmode_click(Edit::EM_CAMERA); });

    if (eng::Node* n = search("Button_cam_add")) {
        if (auto* b = n->get_component<eng::Button>()) {
            b->clicked.add_listener([edit] { edit->editcam_add(); });
        }
    }
    if (eng::Node* n = search("Button_cam_del")) {
        if (auto* b = n->get_component<eng::Button>()) {
            b->clicked.add_listener([edit] { edit->editcam_del(); });
        }
    }
    for (int i = 0; i < Edit::rail_cam_max; ++i) {
        toggle_cam[static_cast<size_t>(i)] =
            toggle(Edit::rail_cam_button_name[static_cast<size_t>(i)]);
        if (eng::Toggle* t = toggle_cam[static_cast<size_t>(i)]) {
            // Going off is ignored. rail_cam_first is read when the toggle changes, not when the
            // listener is added: with it at 3, toggle 2 picks camera 5, and the listeners stay
            // valid when it moves.
            t->value_changed.add_listener([edit, i](bool on) {
                // Toggle i shows camera rail_cam_first + i (0 + i unless a course has
                // more cameras than toggles).
                if (on) edit->editcam_click(edit->rail_cam_first + i);
            });
        }
    }

    toggle_cammove_height = toggle("Toggle_Cam_move_height");
    toggle_cammove_forward = toggle("Toggle_Cam_move_forward");
    toggle_cammove_rotate = toggle("Toggle_Cam_move_rotate");
    on_any_change(toggle_cammove_height,
                  [edit] { edit->editcam_movetype_click(Edit::CMT_HEIGHT); });
    on_any_change(toggle_cammove_forward,
                  [edit] { edit->editcam_movetype_click(Edit::CMT_FORWARD); });
    on_any_change(toggle_cammove_rotate,
                  [edit] { edit->editcam_movetype_click(Edit::CMT_ROTATE); });
}

// If this is called before start has filled the members, the toggle is looked up by name. Its
// listener is not attached yet at that point, so the switch shows the mode without calling
// editmode_click.
void CanvasEdit::editmode_set(Edit::enumEditMode mode) {
    switch (mode) {
        case Edit::EM_ADD:
            switch_on(toggle_em_add ? toggle_em_add : toggle("ToggleModeAdd"));
            break;
        case Edit::EM_EDIT:
            switch_on(toggle_em_edit ? toggle_em_edit : toggle("ToggleModeEdit"));
            break;
        case Edit::EM_CAMERA:
            switch_on(toggle_em_camera ? toggle_em_camera : toggle("ToggleModeCamera"));
            break;
        default:
            break;
    }
}

void CanvasEdit::editcam_set(int index) {
    // The index counts toggles, not cameras, since the toggle's listener adds rail_cam_first
    // itself. A value outside the row is ignored, which keeps the array access below in bounds.
    if (index < 0 || index >= Edit::rail_cam_max) return;
    eng::Toggle* t = toggle_cam[static_cast<size_t>(index)];
    switch_on(t ? t : toggle(Edit::rail_cam_button_name[static_cast<size_t>(index)]));
}

// Uses the same lookup by name as editmode_set when a member is still null; a move type without a
// case leaves the toggles as they are.
void CanvasEdit::editcammode_set(Edit::EnumCamMoveType mode) {
    switch (mode) {
        case Edit::CMT_HEIGHT:
            switch_on(toggle_cammove_height ? toggle_cammove_height
                                            : toggle("Toggle_Cam_move_height"));
            break;
        case Edit::CMT_FORWARD:
            switch_on(toggle_cammove_forward ? toggle_cammove_forward
                                             : toggle("Toggle_Cam_move_forward"));
            break;
        case Edit::CMT_ROTATE:
            switch_on(toggle_cammove_rotate ? toggle_cammove_rotate
                                            : toggle("Toggle_Cam_move_rotate"));
            break;
        default:
            break;
    }
}

void CanvasEdit::editzoom_set(float offset) {
    if (!zoom_ || !zoom_->slider_obj) return;
    // The slider counts steps from the minimum: with a minimum of -8 and a step of 0.1, offset 0
    // lands on 80 and offset 8 on 160.
    zoom_->slider_obj->set_value_without_notify((offset - zoom_->min) / zoom_->step);
}

void CanvasEdit::on_destroy() {
    // Another panel may have put its own node here in awake before this one is destroyed, so the
    // static is cleared only while it still points to this node.
    if (_canvas == &node()) _canvas = nullptr;
}

}  // namespace game
