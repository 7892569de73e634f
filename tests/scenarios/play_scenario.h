#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/host/ScriptedAdSdk.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextResources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"
#include "game/model/ModelStorage.h"
#include "game/model/RailCamera.h"
#include "game/model/SaveData.h"
#include "game/play/CanvasScript.h"
#include "game/play/Game.h"
#include "game/scenes/Scenes.h"
#include "game_scenario.h"

namespace game::test {

// The play scene "Main", headless, as the game registers it. Preferences are set before
// `start_main` to decide what the controller finds at start-up.
class PlayScenario : public GameScenario {
  protected:
    explicit PlayScenario(eng::Platform platform = eng::Platform::Desktop)
        : GameScenario(platform) {}

    // Loads "Main"; its controller has started when this returns.
    void start_main() {
        engine_.scenes().load("Main");
        engine_.run_frames(2);
        ASSERT_NE(game_or_null(), nullptr);
    }
    // Runs frames until `done` holds; the frames it took, or -1 when it never did.
    template <class Pred>
    int frames_until(Pred done, int max_frames) {
        for (int i = 1; i <= max_frames; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

    Game* game_or_null() const {
        eng::Node* script = engine_.scenes().find("Script");
        return script ? script->get_component<Game>() : nullptr;
    }
    Game& game() const { return *game_or_null(); }
    eng::Node& balls_node() const { return *engine_.scenes().find("Balls"); }
    size_t ball_count() const { return balls_node().child_count(); }

    // Whether the HUD control of that name is shown.
    bool hud_shown(const std::string& name) const {
        eng::Node* canvas = engine_.scenes().find("Canvas");
        eng::Node* n = canvas ? canvas->find_child(name) : nullptr;
        return n && n->active_self();
    }
    std::string label(const std::string& parent, const std::string& name) const {
        eng::Node* p = engine_.scenes().find(parent);
        eng::Node* n = p ? p->find_descendant(name) : nullptr;
        auto* t = n ? n->get_component<eng::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    float volume() const { return engine_.get<eng::AudioDevice>().listener_volume(); }
    bool menu_open() const { return engine_.scenes().is_loaded("NavigationDrawer"); }
    eng::Preferences& prefs() { return engine_.prefs(); }

    // The small test course (one elevator, a loop back into it) in slot `slot`, with
    // `cameras` fixed cameras: camera i stands at (i, 5, -14) and is pitched 10 + i degrees.
    static void store_course(int slot, int cameras = 1) {
        const CourseLists c = small_loop();
        CourceData::save(slot, c.commands, c.rails, numbered_cameras(cameras));
    }
    // A course of nothing but a camera: no elevator, no rails.
    static void store_course_without_elevator(int slot) {
        CourceData::save(slot, {}, {}, numbered_cameras(1));
    }
    static RailCameraList numbered_cameras(int n) {
        RailCameraList list;
        for (int i = 0; i < n; ++i) {
            list.push_back(RailCamera::Create({static_cast<float>(i), 5.0f, -14.0f},
                                              {10.0f + static_cast<float>(i), 0.0f, 0.0f}));
        }
        return list;
    }

    eng::ScriptedHostBridge& host_ = engine_.get<eng::ScriptedHostBridge>();
    eng::ScriptedAdSdk& sdk_ = engine_.get<eng::ScriptedAdSdk>();
};

}  // namespace game::test
