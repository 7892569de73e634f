/*
 * Carries out the play menu's buttons by name. Ball count changes go to the menu component, and
 * course loading goes to the play controller after the menu has been closed. Both are looked up at
 * the moment of use, and a click does nothing when its target is not found.
 */
#include "game/play/MenuButtonController.h"

#include "game/play/CanvasMenu.h"
#include "game/play/Game.h"
#include "game/play/PlaySearch.h"
#include "game/startup/AdMob.h"

namespace game {

void MenuButtonController::Close(bool restart) {
    if (auto* menu = find_in_scenes<CanvasMenu>(engine(), "Canvas_Menu")) menu->Close(restart);
}

void MenuButtonController::OnClick(const std::string& objectName) {
    auto game = [this] { return find_in_scenes<Game>(engine(), "Script"); };
    auto ball_count = [this](int offset) {
        if (auto* menu = find_in_scenes<CanvasMenu>(engine(), "Canvas_Menu")) {
            menu->BallCount_Change(offset);
        }
    };

    if (objectName == "Button_Back") {
        Close(false);
    } else if (objectName == "Button_Ball_Minus") {
        ball_count(-1);
    } else if (objectName == "Button_Ball_Plus") {
        ball_count(+1);
    } else if (objectName == "Button_Reward") {
        // Rewarded ads are not offered; the control stays hidden and inert.
    } else if (objectName == "Button_LoadInitial") {
        Close(false);
        if (auto* g = game()) g->course_load_initial();
    } else if (objectName == "Button_Load") {
        // The menu closes first because course_load pauses play again for its own dialog, and a
        // later close could resume it.
        Close(false);
        if (auto* g = game()) g->course_load();
    } else if (objectName == "Button_EditMode") {
        Close(false);
        engine().scenes().load("Edit");
    } else if (objectName == "Button_Consent_Reset") {
        Close(false);
        AdMob::ConsentReset(engine());
    } else if (objectName == "Button_Exit") {
        engine().quit();
    } else {
        throw_not_implemented(objectName);
    }
}

}  // namespace game
