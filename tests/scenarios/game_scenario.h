#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TempDir.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "game/model/CourseLists.h"
#include "game/model/CourseScript.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"

namespace game::test {

// A headless engine on a fresh data folder with the game's scenes registered, as the game
// starts it; the play, editor and start-up scenarios load their scene on top of it.
class GameScenario : public testing::Test {
  protected:
    // On a screen of `width` x `height` pixels.
    explicit GameScenario(eng::Platform platform = eng::Platform::Desktop, int width = 1280,
                          int height = 720)
        : engine_(config(dir_.path() / "data", platform, width, height)) {
        attach_model_storage(engine_);
        register_scenes(engine_);
    }
    ~GameScenario() override { SaveData::detach(); }

    static eng::EngineConfig config(std::filesystem::path dir, eng::Platform platform,
                                    int width = 1280, int height = 720) {
        auto c = eng::EngineConfig::headless(std::move(dir));
        c.platform = platform;
        c.window_width = width;
        c.window_height = height;
        return c;
    }

    void frames(int n) { engine_.run_frames(n); }
    void seconds(double s) { engine_.run_frames(static_cast<int>(s * 60.0 + 0.5)); }
    eng::Node* node(const std::string& name) const { return engine_.scenes().find(name); }
    bool click(const std::string& name) { return engine_.get<eng::EventSystem>().click(name); }
    float time_scale() const { return engine_.time().time_scale(); }
    eng::ScriptedInput& script() { return engine_.get<eng::Input>().script(); }
    // Runs frames until the scripted input has been played.
    void play_script() {
        while (!script().done()) frames(1);
    }
    bool logged(eng::LogLevel level, std::string_view text) const {
        return engine_.log().contains(level, text);
    }

    // A file of tests/data, whole; empty when it cannot be read.
    static std::string read_test_file(const std::string& name) {
        std::string text;
        eng::read_file(std::string(ROLLWAY_TEST_DATA) + "/" + name, text);
        return text;
    }
    // The small test course (construct/small_loop.txt): one elevator, a loop back into it,
    // every line closed.
    static CourseLists small_loop() {
        CourseLists c;
        read_course_script(read_test_file("construct/small_loop.txt"), c.commands, c.rails,
                           c.cameras);
        return c;
    }

    eng::test::TempDir dir_;
    eng::Engine engine_;
};

}  // namespace game::test
