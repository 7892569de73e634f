/*
 * Runs a headless engine over three registered scenes and checks when loads and unloads take
 * effect and in which order components hear of it. Requests are queued and carried out at the end
 * of a frame, so each test makes its requests, runs frames and then compares the loaded names. A
 * probe in each scene writes its lifecycle calls to one shared journal, which take() empties so
 * that the next check sees just the events after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CoreTestUtil.h"

namespace eng::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Scenes "A", "B" and "C", each with a node named after the scene plus "Root" and a probe
// named after the scene.
class SceneTest : public testing::Test {
  protected:
    SceneTest() : engine_(EngineConfig::headless(dir_.path())) {
        for (const char* name : {"A", "B", "C"}) {
            // The builder runs later, during a load, so it captures name by value; the pointer is
            // to a string literal and stays valid. The probe writes to journal_ of this fixture.
            engine_.scenes().register_scene(name, [this, name](Scene& s) {
                s.create_node(std::string(name) + "Root").add_component<Probe>(journal_, name);
            });
        }
    }
    SceneManager& scenes() { return engine_.scenes(); }
    std::vector<std::string> loaded() {
        std::vector<std::string> names;
        for (const auto& s : scenes().loaded()) {
            names.push_back(s->name());
        }
        return names;
    }
    // The exchange leaves an empty journal behind, so two takes in a row never report the same
    // event twice.
    Journal take() { return std::exchange(journal_, {}); }

    // Declared first so that the folder exists before the engine is built on it, and goes only
    // after the engine has been destroyed.
    TempDir dir_;
    Journal journal_;  // before the engine: its shutdown still writes here
    Engine engine_;
};

TEST_F(SceneTest, LoadReplacesAdditiveAddsUnloadRemovesByName) {
    scenes().load("A");
    EXPECT_THAT(loaded(), IsEmpty());  // changes wait for the end of the frame
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("A"));
    EXPECT_EQ(scenes().active_scene_name(), "A");

    scenes().load_additive("B");
    scenes().load_additive("C");
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("A", "B", "C"));
    EXPECT_EQ(scenes().active_scene_name(), "A");
    EXPECT_NE(scenes().find("CRoot"), nullptr);

    // Unloading a scene twice in one frame, or one that was never loaded, is passed over without a
    // log entry.
    scenes().unload("B");
    scenes().unload("B");
    scenes().unload("Never");
    engine_.log().clear();
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("A", "C"));
    EXPECT_THAT(engine_.log().entries(), IsEmpty());

    take();
    scenes().load("B");
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("B"));
    EXPECT_EQ(scenes().active_scene_name(), "B");
    // The old scenes still get their update in the frame of the swap. They are then torn down last
    // loaded first, so C goes before A, and only after that does B wake. B.start is missing
    // because it waits for the next frame.
    EXPECT_THAT(take(), ElementsAre("A.update", "C.update", "C.on_disable", "C.on_destroy",
                                    "A.on_disable", "A.on_destroy", "B.awake", "B.on_enable"));
}

TEST_F(SceneTest, UnloadingTheActiveScenePassesTheNameOn) {
    scenes().load("A");
    scenes().load_additive("B");
    engine_.run_frames(1);
    // With A gone the scene still loaded becomes the active one; once none is left the active name
    // is empty.
    scenes().unload("A");
    engine_.run_frames(1);
    EXPECT_EQ(scenes().active_scene_name(), "B");
    scenes().unload("B");
    engine_.run_frames(1);
    EXPECT_EQ(scenes().active_scene_name(), "");
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    scenes().load("A");
    engine_.run_frames(1);
    scenes().load("Nowhere");
    scenes().load_additive("Elsewhere");
    auto handle = scenes().load_background("Neverland");
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("A"));
    EXPECT_EQ(scenes().active_scene_name(), "A");
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "Elsewhere"));
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "Neverland"));
    // The handle counts as done even though nothing was loaded, so code waiting on it does not
    // wait forever.
    EXPECT_TRUE(handle->is_done);
}

TEST_F(SceneTest, BackgroundLoadIsHeldInactiveUntilActivationIsAllowed) {
    scenes().load("A");
    engine_.run_frames(1);
    auto handle = scenes().load_background("B");
    EXPECT_FALSE(handle->allow_scene_activation);
    // Three frames are more than the build needs; the scene then stays built but out of the loaded
    // list until it is let in. Progress stops at 0.9 meanwhile and reaches 1.0 only on activation.
    engine_.run_frames(3);
    EXPECT_TRUE(handle->built);
    EXPECT_FALSE(handle->is_done);
    EXPECT_FLOAT_EQ(handle->progress(), 0.9f);
    EXPECT_THAT(loaded(), ElementsAre("A"));
    EXPECT_EQ(scenes().find("BRoot"), nullptr);
    // The first two entries are from the frame that loaded A, the rest from the three frames after
    // it. B's probe already exists but must not have written anything.
    EXPECT_THAT(take(), ElementsAre("A.awake", "A.on_enable", "A.start", "A.update", "A.update",
                                    "A.update"));

    // Activation acts like a plain load: A gets one more update, is torn down, and B takes its
    // place.
    handle->allow_scene_activation = true;
    engine_.run_frames(1);
    EXPECT_TRUE(handle->is_done);
    EXPECT_FLOAT_EQ(handle->progress(), 1.0f);
    EXPECT_THAT(loaded(), ElementsAre("B"));
    EXPECT_EQ(scenes().active_scene_name(), "B");
    EXPECT_NE(scenes().find("BRoot"), nullptr);
    EXPECT_THAT(take(),
                ElementsAre("A.update", "A.on_disable", "A.on_destroy", "B.awake", "B.on_enable"));
    engine_.run_frames(1);
    EXPECT_THAT(take(), ElementsAre("B.start", "B.update"));
}

TEST_F(SceneTest, BuildersMayAskForMoreScenes) {
    // A scene built in the background that starts loads of its own; they run from the next
    // frame on.
    std::shared_ptr<AsyncLoad> inner;
    scenes().register_scene("Chain", [this, &inner](Scene& s) {
        s.create_node("ChainRoot");
        scenes().load_additive("C");
        inner = scenes().load_background("B");
    });
    auto outer = scenes().load_background("Chain");
    engine_.run_frames(1);
    EXPECT_TRUE(outer->built);
    EXPECT_THAT(loaded(), IsEmpty());
    // The first frame built Chain, whose builder queued two more requests. This second frame
    // carries them out: C is loaded and B is built in the background.
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("C"));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->built);

    // Letting Chain in replaces C, but B has its own handle and goes on waiting for its own
    // permission.
    outer->allow_scene_activation = true;
    engine_.run_frames(1);
    EXPECT_THAT(loaded(), ElementsAre("Chain"));
    EXPECT_NE(scenes().find("ChainRoot"), nullptr);
    EXPECT_FALSE(inner->is_done);
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEachLoad) {
    scenes().load("A");
    // The load happens at the end of the first frame, so only 30 of the 31 frames count towards
    // the level: 30/60 against 31/60 in total.
    engine_.run_frames(31);
    Time& t = engine_.time();
    EXPECT_NEAR(t.time_since_level_load(), 30.0 / 60, 1e-6);
    EXPECT_NEAR(t.time(), 31.0 / 60, 1e-6);

    scenes().load_additive("B");  // additive loads leave it alone
    engine_.run_frames(1);
    EXPECT_NEAR(t.time_since_level_load(), 31.0 / 60, 1e-6);

    scenes().load("C");
    engine_.run_frames(1);
    EXPECT_NEAR(t.time_since_level_load(), 0.0, 1e-9);
    engine_.run_frames(6);
    EXPECT_NEAR(t.time_since_level_load(), 0.1, 1e-6);

    // Building in the background does not restart the clock: six more frames take it from 0.1 to
    // 0.2. The restart comes with the activation.
    auto handle = scenes().load_background("A");
    engine_.run_frames(6);
    EXPECT_NEAR(t.time_since_level_load(), 0.2, 1e-6);
    handle->allow_scene_activation = true;
    engine_.run_frames(1);
    EXPECT_NEAR(t.time_since_level_load(), 0.0, 1e-9);
}

}  // namespace
}  // namespace eng::test
