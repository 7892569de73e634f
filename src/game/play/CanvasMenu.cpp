#include "game/play/CanvasMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerClickTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/model/SaveData.h"
#include "game/play/Game.h"
#include "game/play/PlaySearch.h"
#include "game/startup/AdMob.h"

namespace game {

namespace {
eng::Toggle* toggle_of(std::string_view name) {
    eng::Node* n = CanvasMenu::search(name);
    return n ? n->get_component<eng::Toggle>() : nullptr;
}

// The menu is built before its scene joins the loaded ones, so its own scene is searched
// first.
eng::Node* find_background(const eng::Node& self) {
    if (self.scene()) {
        if (eng::Node* n = self.scene()->find("menu_bg")) return n;
    }
    return self.engine().scenes().find("menu_bg");
}
}  // namespace

eng::Node* CanvasMenu::search(std::string_view name) {
    return find_direct_child(_canvas, name);
}

void CanvasMenu::awake() {
    if (eng::Node* bg = find_background(node())) {
        auto* trigger = bg->get_component<eng::PointerClickTrigger>();
        if (!trigger) trigger = &bg->add_component<eng::PointerClickTrigger>();
        trigger->clicked.add_listener([this] { Close(false); });
    } else {
        engine().log().warning("Not found objname:menu_bg");
    }

    _canvas = node().find_child("Panel");
    if (!_canvas) engine().log().warning("Not found objname:Panel");
    _cnt = search("Text_BallCount");
    toggle_sound = toggle_of("Toggle_Sound");
    toggle_fps = toggle_of("Toggle_FPS");
    if (toggle_sound) {
        toggle_sound->value_changed.add_listener(
            [](bool on) { SaveData::savedata_check_sound(on); });
    }
    if (toggle_fps) {
        toggle_fps->value_changed.add_listener([](bool on) { SaveData::savedata_check_fps(on); });
    }
    if (eng::Node* reward = search("Button_Reward")) reward->set_active(false);
}

void CanvasMenu::start() {
    prev_ball = SaveData::savedata_ball_count();
    DrawBallCount(prev_ball);
    prev_sound = SaveData::savedata_check_sound();
    if (toggle_sound) toggle_sound->set_is_on(prev_sound);
    prev_fps = SaveData::savedata_check_fps();
    if (toggle_fps) toggle_fps->set_is_on(prev_fps);
}

void CanvasMenu::DrawBallCount(int ball_count) {
    if (!_cnt) return;
    if (auto* label = _cnt->get_component<eng::Text>()) label->set_text(std::to_string(ball_count));
}

void CanvasMenu::BallCount_Change(int offset) {
    DrawBallCount(SaveData::savedata_ball_set(SaveData::savedata_ball_count() + offset));
}

void CanvasMenu::GameRestart() {
    if (auto* game = find_in_scenes<Game>(engine(), "Script")) game->Restart();
}

void CanvasMenu::Close(bool restart) {
    // A click on the background and the Back key can land in the same frame; a second
    // close would restart the run twice and ask for a second interstitial.
    if (closing_) return;
    closing_ = true;
    if (restart || SaveData::savedata_ball_count() != prev_ball ||
        SaveData::savedata_check_sound() != prev_sound ||
        SaveData::savedata_check_fps() != prev_fps) {
        GameRestart();
    }
    engine().scenes().unload("NavigationDrawer");
    // The handler may run after the menu is gone; it needs only the engine.
    eng::Engine& e = engine();
    AdMob::ShowInterstitial(e, [&e](bool result) { interstitialCallback(e, result); });
}

void CanvasMenu::interstitialCallback(eng::Engine& engine, bool result) {
    (void)result;
    set_play_paused(engine, false);
}

void CanvasMenu::on_destroy() {
    if (_canvas && _canvas->parent() == &node()) _canvas = nullptr;
}

}  // namespace game
