/*
 * Checks what one engine frame does and in what order: messages are delivered, subsystems begin
 * and advance, components start and update, destroyed objects go, and then subsystems render and
 * end the frame. Probes and a journal-writing subsystem share one journal, so the order across
 * both kinds can be compared. Further tests cover message delivery, scaled against real time,
 * repeatable runs and quitting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/CoreTestUtil.h"
#include "engine/platform/Clock.h"

namespace eng::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes the subsystem hooks into the journal, with the step handed to advance().
class FrameProbe : public Subsystem {
  public:
    explicit FrameProbe(Journal& journal) : journal_(journal) {}
    void begin_frame() override { journal_.push_back("begin_frame"); }
    void advance(float dt) override {
        journal_.push_back("advance");
        steps.push_back(dt);
    }
    void render() override { journal_.push_back("render"); }
    void end_frame() override { journal_.push_back("end_frame"); }
    std::vector<float> steps;

  private:
    // Not owned. The engine owns this subsystem, so the journal has to outlive the engine.
    Journal& journal_;
};

class FrameTest : public EngineTest {
  protected:
    FrameProbe& subsystem() {
        // The engine takes ownership and the fixture keeps a plain pointer to it. The subsystem is
        // added on the first call only, so tests that never ask for it get a journal without frame
        // hooks.
        if (!frame_probe_) frame_probe_ = &engine_.add(std::make_unique<FrameProbe>(journal_));
        return *frame_probe_;
    }
    FrameProbe* frame_probe_ = nullptr;
};

TEST_F(FrameTest, AFrameRunsMessagesSubsystemsComponentsThenEndOfFrame) {
    subsystem();
    Node& script = make_node("Script");
    Probe& p = probe(script, "P");
    p.on_message("Ping", [&](const std::string& arg) { journal_.push_back("Ping(" + arg + ")"); });
    p.when_update = [](Probe& self) { self.engine().destroy(self.node()); };
    engine_.messages().post("Script", "Ping", "1");
    take();
    engine_.run_frames(1);
    // The message arrives before P.start, so a handler must not count on start() having run. The
    // node destroyed in update is gone before render, so nothing is drawn from it.
    EXPECT_THAT(take(), ElementsAre("Ping(1)", "begin_frame", "advance", "P.start", "P.update",
                                    "P.on_disable", "P.on_destroy", "render", "end_frame"));
}

TEST_F(FrameTest, MessagesReachTheirHandlerNextFrameAndMissesAreLogged) {
    Node& script = make_node("Script");
    Probe& p = probe(script, "P");
    Probe& q = probe(script, "Q");
    std::vector<std::string> got;
    p.on_message("ConsentResult", [&](const std::string& arg) {
        got.push_back("P:" + arg);
        // Each delivery to P posts another message, so one is left pending after every frame that
        // delivers one. Delivering it in the same frame would never come to an end.
        engine_.messages().post("Script", "ConsentResult", "again");  // waits a frame
    });
    q.on_message("ConsentResult", [&](const std::string& arg) { got.push_back("Q:" + arg); });
    // Posted first below, so that its exception would hold up the other four messages if it were
    // not caught.
    q.on_message("Explode", [](const std::string&) { throw std::runtime_error("boom"); });
    Node& hidden = make_node("Hidden");
    hidden.set_active(false);
    probe(hidden, "H").on_message("ConsentResult", [&](const std::string&) { got.push_back("H"); });

    MessageBus& bus = engine_.messages();
    bus.post("Script", "Explode", "");
    bus.post("Nobody", "ConsentResult", "x");
    bus.post("Script", "NoSuchMethod", "x");
    // The node and its handler exist, but an inactive node gets no messages; this counts as a miss
    // and is logged.
    bus.post("Hidden", "ConsentResult", "x");
    bus.post("Script", "ConsentResult", "1");
    EXPECT_THAT(got, IsEmpty());
    EXPECT_EQ(bus.pending(), 5u);

    engine_.run_frames(1);
    // Both components on the node have a handler of this name, and both get the message, in the
    // order they were added.
    EXPECT_THAT(got, ElementsAre("P:1", "Q:1"));
    EXPECT_EQ(bus.pending(), 1u);
    const Log& log = engine_.log();
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Nobody"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchMethod"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Hidden"));

    engine_.run_frames(1);
    EXPECT_THAT(got, ElementsAre("P:1", "Q:1", "P:again", "Q:again"));
}

TEST_F(FrameTest, AHandlerMayReplaceItselfWhileRunning) {
    Node& script = make_node("Script");
    Probe& p = probe(script, "P");
    std::string seen;
    p.on_message("import_callback", [&](const std::string& arg) {
        const std::string copy = arg;  // the handler goes away below
        p.on_message("import_callback", [&](const std::string& a) { seen += "second:" + a; });
        seen += "first:" + copy + ";";
    });
    engine_.messages().post("Script", "import_callback", "slot5");
    engine_.messages().post("Script", "import_callback", "slot6");
    engine_.run_frames(1);
    // Both messages were posted before the frame, yet the second reaches the new handler: handlers
    // are looked up on delivery, not on posting.
    EXPECT_EQ(seen, "first:slot5;second:slot6");
}

TEST_F(FrameTest, TimeScaleZeroPausesGameTimeButNotRealTime) {
    FrameProbe& sub = subsystem();
    Time& t = engine_.time();
    // The fixture has already run one frame, so 59 more make 60 frames of 1/60 s, or 1.0 s.
    engine_.run_frames(59);
    const double before = t.time();
    EXPECT_NEAR(t.real_time_since_startup(), 1.0, 1e-5);
    EXPECT_NEAR(before, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(t.delta_time(), 1.0f / 60);

    t.set_time_scale(0);
    engine_.run_frames(30);
    // Exact on purpose: a paused frame adds zero, which leaves the value unchanged to the last
    // bit.
    EXPECT_EQ(t.time(), before);
    EXPECT_EQ(t.delta_time(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaled_delta_time(), 1.0f / 60);
    // 30 paused frames still add 0.5 s of real time to the 1.0 s before.
    EXPECT_NEAR(t.real_time_since_startup(), 1.5, 1e-5);
    // Subsystems are still advanced while paused, with a step of 0, so an advance() that divides
    // by its step has to allow for it.
    EXPECT_EQ(sub.steps.back(), 0.0f);

    t.set_time_scale(0.5f);
    engine_.run_frames(1);
    EXPECT_FLOAT_EQ(sub.steps.back(), 0.5f / 60);
    EXPECT_NEAR(t.time(), before + 0.5 / 60, 1e-7);
    // A negative scale becomes 0, so game time cannot run backwards.
    t.set_time_scale(-1);
    EXPECT_EQ(t.time_scale(), 0.0f);
}

TEST(EngineRunTest, RunFramesIsDeterministicWithTheManualClock) {
    // Two engines running the same frames see the very same times.
    auto run = [](std::vector<double>& out) {
        // Each run has a directory and engine of its own, so nothing carries over from the first
        // run to the second.
        TempDir dir;
        Engine engine{EngineConfig::headless(dir.path())};
        for (int i = 0; i < 120; ++i) {
            engine.run_frames(1);
            out.push_back(engine.time().time());
            out.push_back(engine.time().real_time_since_startup());
            out.push_back(engine.time().delta_time());
        }
        EXPECT_EQ(engine.time().frame_count(), 120);
        EXPECT_NEAR(engine.clock().real_seconds(), 2.0, 1e-5);
    };
    std::vector<double> first, second;
    run(first);
    run(second);
    // Compared without a tolerance: the manual clock must give the same bits both times.
    EXPECT_EQ(first, second);
    // Three values are stored per frame, so index 2 is the first frame's delta.
    EXPECT_FLOAT_EQ(static_cast<float>(first[2]), 1.0f / 60);
}

TEST(EngineRunTest, QuitStopsRunFrames) {
    TempDir dir;
    Engine engine{EngineConfig::headless(dir.path())};
    engine.scenes().register_scene("S", [](Scene& s) {
        struct Quitter : Component {
            void update() override {
                // The count already includes the running frame, so this is true during the third
                // one. That frame is still counted, and the other seven of the ten asked for are
                // not run.
                if (engine().time().frame_count() == 3) engine().quit();
            }
        };
        s.create_node("q").add_component<Quitter>();
    });
    engine.scenes().load("S");
    engine.run_frames(10);
    EXPECT_EQ(engine.time().frame_count(), 3);
    EXPECT_TRUE(engine.quit_requested());
}

}  // namespace
}  // namespace eng::test
