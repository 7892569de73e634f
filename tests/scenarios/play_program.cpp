#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The whole program in a phone-sized window, offscreen: play starts straight away, the
// views cycle, the menu raises the ball count to three, and the scene shows three balls.
TEST(PlayProgram, PlayScript) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    ASSERT_EQ(app::test::run_script(dir.path(), "Main", "play/play.script"), 0)
        << "see " << dir.path() / "err.txt";

    app::test::keep_shots(dir.path(), "test-shots/PlayProgram",
                          {"play-start.png", "play-view-1.png", "play-view-5.png", "play-menu.png",
                           "play-chase.png", "play-next-ball.png"});

    std::ifstream in(dir.path() / "play.json");
    const auto j = nlohmann::json::parse(in);
    const nlohmann::json* balls = nullptr;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.at("name") == "Balls") balls = &n;
        for (const auto& c : n.at("children")) walk(c);
    };
    for (const auto& scene : j.at("scenes")) {
        for (const auto& n : scene.at("nodes")) walk(n);
    }
    ASSERT_NE(balls, nullptr);
    EXPECT_EQ(balls->at("children").size(), 3u);
}

}  // namespace
