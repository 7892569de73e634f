#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/host/ScriptedAdSdk.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/ui/EventSystem.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/startup/Openning.h"
#include "game_scenario.h"

namespace game::test {

// The game's scenes, headless, with a stand-in for "Main" that only marks its arrival, so
// these runs test the way there and nothing after it.
class StartupScenario : public GameScenario {
  protected:
    StartupScenario() {
        engine_.scenes().register_scene("Main", [](eng::Scene& s) { s.create_node("MainMarker"); });
    }

    // Loads the opening; it has started when this returns.
    void open() {
        engine_.scenes().load("Openning");
        engine_.run_frames(2);
    }

    Openning* opening() const {
        eng::Node* script = engine_.scenes().find("Script");
        return script ? script->get_component<Openning>() : nullptr;
    }
    // Whether the child of "Canvas" of that name is shown.
    bool shown(const std::string& name) const {
        eng::Node* canvas = engine_.scenes().find("Canvas");
        eng::Node* n = canvas ? canvas->find_child(name) : nullptr;
        return n && n->active_self();
    }
    bool in_main() const { return engine_.scenes().active_scene_name() == "Main"; }
    bool tap(const std::string& node = "Canvas") {
        return engine_.get<eng::EventSystem>().click(node);
    }

    eng::ScriptedHostBridge& host_ = engine_.get<eng::ScriptedHostBridge>();
    eng::ScriptedAdSdk& sdk_ = engine_.get<eng::ScriptedAdSdk>();
};

}  // namespace game::test
