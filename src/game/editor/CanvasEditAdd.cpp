/*
 * Connects the add-piece buttons to Edit through a table of button names and member functions. A
 * click runs the piece's action, if there is one, and then closes the chooser; Cancel has a null
 * action, so it only closes.
 */
#include "game/editor/CanvasEditAdd.h"

#include "engine/ui/Button.h"
#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

eng::Node* CanvasEditAdd::search(std::string_view name) {
    return find_direct_child(_canvas, name);
}

void CanvasEditAdd::start() {
    take_panel();
    script_edit = find_in_scenes<Edit>(engine(), "Script");
    struct Choice {
        const char* button;
        void (Edit::*action)();
    };
    static constexpr Choice kChoices[] = {
        {"Button_Cancel", nullptr},
        {"Button_Line", &Edit::onAddLine},
        {"Button_Curve", &Edit::onAddCurve},
        {"Button_Loop", &Edit::onAddLoop},
        {"Button_Splitter", &Edit::onAddSplitter},
        {"Button_ToElevator", &Edit::onAddEnterElevator},
    };
    for (const Choice& c : kChoices) {
        eng::Node* n = search(c.button);
        auto* b = n ? n->get_component<eng::Button>() : nullptr;
        // A button missing from the panel costs only its own choice; the loop still connects the
        // others.
        if (!b) continue;
        b->clicked.add_listener([this, action = c.action] {
            // The piece opens its parameter panel before the chooser goes.
            if (action && script_edit) (script_edit->*action)();
            Close();
        });
    }
}

}  // namespace game
