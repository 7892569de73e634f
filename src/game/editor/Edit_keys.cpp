#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/Edit.h"

// Desktop shortcuts. A key presses the panel's control of the same action, so it does what
// a click does and nothing a click could not (a hidden or switched-off control ignores
// it); the file menu's commands, which have no control while the menu is closed, run the
// editor operations the menu's buttons run. Shortcuts wait while a text field has the
// keyboard or a panel, menu or dialog is open; Escape then closes the topmost of those.
// With `--platform android` none of this applies: Escape is the Back key there.

namespace game {

using eng::Key;
using eng::Vec3;

namespace {

struct Shortcut {
    Key key;
    bool ctrl;
    bool shift;
    const char* control;     // pressed like a click
    void (Edit::*action)();  // or run, for the file menu's commands
};

constexpr Shortcut kShortcuts[] = {
    {Key::Z, true, false, "Button_Undo", nullptr},
    {Key::Z, true, true, "Button_Redo", nullptr},
    {Key::Y, true, false, "Button_Redo", nullptr},
    {Key::S, true, false, nullptr, &Edit::course_save},
    {Key::N, true, false, nullptr, &Edit::course_new},
    {Key::Delete, false, false, "Button_add_delete", nullptr},
    {Key::Num1, false, false, "Button_view_xy", nullptr},
    {Key::Num2, false, false, "Button_view_xz", nullptr},
    {Key::Num3, false, false, "Button_view_yz", nullptr},
    {Key::Num4, false, false, "Button_view_side", nullptr},
    {Key::Num5, false, false, "Button_view_rotation", nullptr},
    {Key::F1, false, false, "Button_Help", nullptr},
};

// What closes a menu, panel or dialog, in the order they are tried.
constexpr const char* kCloseButtons[] = {"Button_Cancel", "Button_Back", "Button_Close",
                                         "Button_OK"};

constexpr float kWheelZoom = 0.5f;  // world units of zoom per wheel notch
constexpr int kOrbitButton = 1;     // right
constexpr int kPanButton = 2;       // middle

eng::Node* panel_child(const char* name) {
    return CanvasEdit::_canvas ? CanvasEdit::_canvas->find_child(name) : nullptr;
}

}  // namespace

bool Edit::press(const char* control) {
    eng::Node* n = panel_child(control);
    auto* button = n ? n->get_component<eng::Button>() : nullptr;
    return button && button->click();
}

void Edit::help_toggle() {
    eng::Node* help = panel_child("Panel_Help");
    if (!help) return;
    // A phone has no keys: there the help tells the touches instead.
    const bool phone = engine().platform() == eng::Platform::Android;
    if (eng::Node* page = help->find_child("Help_Desktop")) page->set_active(!phone);
    if (eng::Node* page = help->find_child("Help_Touch")) page->set_active(phone);
    help->set_active(!help->active_self());
}

bool Edit::close_topmost() {
    const auto& scenes = engine().scenes().loaded();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if ((*it)->name() == "Edit") continue;
        for (const char* name : kCloseButtons) {
            eng::Node* n = (*it)->find(name);
            auto* button = n ? n->get_component<eng::Button>() : nullptr;
            if (button && button->click()) return true;
        }
    }
    if (eng::Node* help = panel_child("Panel_Help"); help && help->active_self()) {
        help_toggle();
        return true;
    }
    if (eng::Node* panel = panel_child("Panel_Check"); panel && panel->active_self()) {
        course_check_close();
        return true;
    }
    return false;
}

void Edit::desktop_input() {
    if (engine().platform() == eng::Platform::Android) return;
    const auto& input = engine().get<eng::Input>();
    if (input.key_down(Key::Escape)) {
        close_topmost();
        return;
    }
    if (input.text_input_wanted() || !editor_alone()) {
        mouse_drag_button_ = -1;
        return;
    }
    for (const Shortcut& s : kShortcuts) {
        if (!input.key_down(s.key) || input.ctrl() != s.ctrl || input.shift() != s.shift) {
            continue;
        }
        if (s.control) {
            press(s.control);
        } else {
            (this->*s.action)();
        }
        return;
    }
    const auto* events = engine().find<eng::EventSystem>();
    const bool over_control = events && events->is_pointer_over_control();
    if (input.mouse_wheel() != 0.0f && !over_control) desktop_wheel(input.mouse_wheel());
    desktop_mouse_drags();
}

void Edit::desktop_wheel(float steps) {
    // Through the zoom slider, so the slider shows the zoom and its handler applies it.
    eng::Node* n = panel_child("Slider");
    auto* slider = n ? n->get_component<eng::Slider>() : nullptr;
    if (!slider || !n->active_in_hierarchy()) return;
    const float span = slider->max_value() - slider->min_value();
    if (span <= 0.0f) return;
    const float per_unit = (ZOOM_MAX - ZOOM_MIN) / span;  // world units per slider unit
    slider->set_value(slider->value() + steps * kWheelZoom / per_unit);
}

void Edit::desktop_mouse_drags() {
    const auto& input = engine().get<eng::Input>();
    const Vec3 mouse = input.mouse_position();
    if (mouse_drag_button_ >= 0 && (drag_flag || !input.mouse_button(mouse_drag_button_))) {
        // Released, or a finger's gesture took over: a pan leaves the target where the view
        // went, as a left-drag pan does.
        if (mouse_drag_button_ == kPanButton && MainCam && edit_cam_target) {
            edit_cam_target->point += MainCam->position() - mouse_drag_cam_start_;
        }
        mouse_drag_button_ = -1;
        return;
    }
    if (mouse_drag_button_ < 0) {
        const auto* events = engine().find<eng::EventSystem>();
        if (drag_flag || (events && events->is_over_control(mouse)) || !MainCam) return;
        // The view is the selected course camera there, and its drags start from the view:
        // no orbit or pan, as the view buttons are hidden too.
        if (edit_mode == EM_CAMERA) return;
        for (const int button : {kOrbitButton, kPanButton}) {
            if (!input.mouse_button_down(button)) continue;
            mouse_drag_button_ = button;
            mouse_drag_start_ = mouse;
            mouse_drag_cam_start_ = MainCam->position();
            if (button == kOrbitButton) {
                if (edit_cam_dir_type != CD_ROTATION) view_change(CD_ROTATION);
                orbit_begin();
            } else if (drag_cam && main_cam) {
                drag_cam->copy_from(*main_cam);
                mouse_drag_start_ = ScreenToWorld(mouse);
            }
            return;
        }
        return;
    }
    if (mouse_drag_button_ == kOrbitButton) {
        const float h = input.screen_height();
        const float k = h > 0.0f ? 180.0f / h : 0.0f;  // degrees per pixel
        orbit_drag(
            {(mouse.x - mouse_drag_start_.x) * k, (mouse.y - mouse_drag_start_.y) * k, 0.0f});
    } else {
        MainCam->set_position(mouse_drag_cam_start_ - (ScreenToWorld(mouse) - mouse_drag_start_));
    }
}

}  // namespace game
