/*
 * Turns the name of a clicked editor button into one call on the Edit component found on "Script".
 * The menu button comes first and needs no Edit: it stops time and loads the menu scene on top of
 * the editor. View names are then looked up in a table, and the remaining names are compared one
 * by one, so a click runs a single branch. A name that matches nothing ends in
 * throw_not_implemented.
 */
#include "game/editor/ButtonControllerEdit.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

void ButtonControllerEdit::start() {
    editobj = find_in_scenes<Edit>(engine(), "Script");
}

void ButtonControllerEdit::OnClick(const std::string& objectName) {
    if (objectName == "Button_Menu") {
        // The file menu stops time (and the editor's drags) while it is open.
        engine().time().set_time_scale(0.0f);
        engine().scenes().load_additive("EditMenu");
        return;
    }
    struct ViewButton {
        const char* name;
        Edit::enumCamDir view;
    };
    static constexpr ViewButton kViews[] = {
        {"Button_view_xy", Edit::CD_XY},
        {"Button_view_xz", Edit::CD_XZ},
        {"Button_view_yz", Edit::CD_YZ},
        {"Button_view_side", Edit::CD_SIDE},
        {"Button_view_rotation", Edit::CD_ROTATION},
    };
    // Searches again when start found no Edit, so a click still works if "Script" turned up later.
    // A second miss throws instead of dereferencing null.
    auto edit = [this]() -> Edit& {
        if (!editobj) editobj = find_in_scenes<Edit>(engine(), "Script");
        if (!editobj) throw std::runtime_error("ButtonControllerEdit: no Edit on \"Script\"");
        return *editobj;
    };
    for (const auto& v : kViews) {
        if (objectName == v.name) {
            edit().view_change(v.view);
            return;
        }
    }
    if (objectName == "Button_view_reset") {
        edit().view_reset();
    } else if (objectName == "Button_add_menu") {
        edit().onAddButton();
    } else if (objectName == "Button_add_delete") {
        edit().onAddDelete();
    } else if (objectName == "Button_Undo") {
        edit().edit_undo();
    } else if (objectName == "Button_Redo") {
        edit().edit_redo();
    } else if (objectName == "Button_Check") {
        edit().course_check();
    } else if (objectName == "Button_Check_Close") {
        edit().course_check_close();
    } else if (objectName == "Button_Help" || objectName == "Button_Help_Close") {
        edit().help_toggle();
    } else {
        throw_not_implemented(objectName);
    }
}

}  // namespace game
