/*
 * Checks node lookup below a panel, by slash-separated path or direct child name, and switching a
 * found node on or off. One small tree serves every check, and the engine's log shows whether a
 * lookup failed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "game/ui/PanelSearch.h"

namespace game {
namespace {

TEST(PanelSearch, PathThenDirectChildrenElseAWarning) {
    eng::test::TempDir dir;
    eng::Engine engine{eng::EngineConfig::headless(dir.path())};
    eng::Scene scene{engine, "s"};
    eng::Node& panel = scene.create_node("Panel");
    eng::Node& bank = panel.create_child("Bank");
    eng::Node& slider = bank.create_child("Slider");
    eng::Node& hidden = panel.create_child("Hidden");
    hidden.set_active(false);
    eng::Node& deep = hidden.create_child("Deep");

    EXPECT_EQ(panel_search(&panel, "Bank/Slider"), &slider);
    EXPECT_EQ(panel_search(&panel, "Hidden"), &hidden);  // inactive ones count
    EXPECT_EQ(panel_search(&panel, "Hidden/Deep"), &deep);
    // Has to come before the first failed lookup, which puts this prefix in the log.
    EXPECT_FALSE(engine.log().contains(eng::LogLevel::Warning, "Not found objname:"));

    EXPECT_EQ(panel_search(&panel, "Slider"), nullptr);  // not a direct child
    EXPECT_TRUE(engine.log().contains(eng::LogLevel::Warning, "Not found objname:Slider"));
    // A null panel ends like a missing name: a null result and a warning with the name sought.
    EXPECT_EQ(panel_search(nullptr, "Bank"), nullptr);
    EXPECT_TRUE(engine.log().contains(eng::LogLevel::Warning, "Not found objname:Bank"));

    panel_set_active(&panel, "Hidden", true);
    EXPECT_TRUE(hidden.active_self());
    panel_set_active(&panel, "Bank/Slider", false);
    EXPECT_FALSE(slider.active_self());
    engine.log().clear();
    // With no node to switch, the call only logs the warning.
    panel_set_active(&panel, "Nothing", false);
    EXPECT_TRUE(engine.log().contains(eng::LogLevel::Warning, "Not found objname:Nothing"));
}

}  // namespace
}  // namespace game
