/*
 * Runs the file menu's commands on Edit and restarts time on the way out. start connects the
 * background and a table of buttons, and their listeners all end in Close, which sets the time
 * scale to 1 and leaves the rest to the base class.
 */
#include "game/editor/CanvasEditMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerClickTrigger.h"
#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

void CanvasEditMenu::Close() {
    // The background and a button can both answer in one frame.
    if (closing_) return;
    // Set before the work and never cleared, so a repeated call cannot touch the time scale again.
    closing_ = true;
    engine().time().set_time_scale(1.0f);
    ModalDialog<CanvasEditMenu>::Close();
}

void CanvasEditMenu::start() {
    take_panel();
    script_edit = find_in_scenes<Edit>(engine(), "Script");
    if (eng::Node* bg = engine().scenes().find("menu_bg")) {
        if (auto* trigger = bg->get_component<eng::PointerClickTrigger>()) {
            trigger->clicked.add_listener([this] { Close(); });
        }
    }
    struct Command {
        const char* button;
        void (Edit::*action)();
    };
    static constexpr Command kCommands[] = {
        {"Button_Back", nullptr},
        {"Button_New", &Edit::course_new},
        {"Button_Load", &Edit::course_load},
        {"Button_Save", &Edit::course_save},
        {"Button_SaveAs", &Edit::course_saveas},
        {"Button_Exit", &Edit::course_exit},
    };
    for (const Command& c : kCommands) {
        auto* b = control<eng::Button>(c.button);
        if (!b) continue;
        b->clicked.add_listener([this, action = c.action] {
            // Button_Back has a null action and Edit may be absent; either way the click still
            // reaches Close.
            if (action && script_edit) (script_edit->*action)();
            // Time runs again even when the command has opened a question or a chooser.
            Close();
        });
    }
}

}  // namespace game
