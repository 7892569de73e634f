/*
 * Turns HUD button names into calls on the play controller, while the menu button pauses play and
 * adds the menu scene.
 */
#include "game/play/GameButtonController.h"

#include "game/play/Game.h"
#include "game/play/PlaySearch.h"

namespace game {

void GameButtonController::OnClick(const std::string& objectName) {
    if (objectName == "Button_view_change") {
        if (auto* game = find_in_scenes<Game>(engine(), "Script")) game->view_change(true);
    } else if (objectName == "Button_ball_change") {
        if (auto* game = find_in_scenes<Game>(engine(), "Script")) game->ball_change();
    } else if (objectName == "Button_Menu") {
        // Additive loading keeps the play scene loaded, so play has to be stopped separately.
        set_play_paused(engine(), true);
        engine().scenes().load_additive("NavigationDrawer");
    } else {
        throw_not_implemented(objectName);
    }
}

}  // namespace game
