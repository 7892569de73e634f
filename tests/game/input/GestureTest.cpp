/*
 * Checks how mouse and touch input becomes gesture callbacks, and how handlers are chosen. Each
 * test starts an engine for one platform with an InputGestureManager and a button in the scene,
 * registers Recorder handlers and plays scripted input, one step per frame. The manager offers a
 * new press to the handlers by ascending order, and the one that accepts it gets the down, drag,
 * up and flick calls. The recorders write into one shared log, so the order of calls across
 * handlers shows too. The last test covers SingletonComponent, through which the manager is found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "game/input/InputGestureManager.h"

namespace game {
namespace {

// Writes down every call, "down 10,20" and the like.
class Recorder : public InputGesture {
  public:
    Recorder(std::vector<std::string>& log, std::string name, int order, bool takes = true)
        : log_(log), name_(std::move(name)), order_(order), takes_(takes) {}
    std::int32_t Order() const override { return order_; }
    // The manager asks this before it hands over a gesture; false passes the press on to the next
    // handler.
    bool IsGestureProcess(const GestureInfo&) override { return takes_; }
    void OnGestureDown(const GestureInfo& i) override { note("down", i); }
    void OnGestureUp(const GestureInfo& i) override { note("up", i); }
    void OnGestureDrag(const GestureInfo& i) override { note("drag", i); }
    void OnGestureFlick(const GestureInfo& i) override { note("flick", i); }
    // A copy of the latest info, so a test can look at it after the call has ended.
    GestureInfo last;

  private:
    void note(const char* what, const GestureInfo& i) {
        // Positions are cut to whole pixels to keep the log lines easy to compare.
        last = i;
        log_.push_back(name_ + " " + what + " " + std::to_string(int(i.ScreenPosition.x)) + "," +
                       std::to_string(int(i.ScreenPosition.y)));
    }
    std::vector<std::string>& log_;
    std::string name_;
    int order_;
    bool takes_;
};

class GestureTest : public testing::Test {
  protected:
    eng::test::TempDir dir_;
    std::unique_ptr<eng::Engine> engine_;
    std::vector<std::string> log_;

    // Builds a new engine each time, so one test can run on several platforms. The manager belongs
    // to that engine, and handlers have to be registered again after each start.
    void start(eng::Platform platform) {
        auto config = eng::EngineConfig::headless(dir_.path());
        config.platform = platform;
        engine_ = std::make_unique<eng::Engine>(config);
        engine_->scenes().register_scene("g", [](eng::Scene& s) {
            s.create_node("InputGestureManager").add_component<InputGestureManager>();
            // A button in the lower left corner, 200 x 100 around (150, 100).
            eng::make_button(eng::make_canvas(s, "Canvas"), "Button", "B",
                             eng::Placement::at({0, 0}, {200, 100}, {150, 100}));
        });
        engine_->scenes().load("g");
        engine_->run_frames(1);
    }
    void TearDown() override { engine_.reset(); }

    InputGestureManager& manager() { return *InputGestureManager::Instance(*engine_); }
    eng::ScriptedInput& script() { return engine_->get<eng::Input>().script(); }
    void play() {
        while (!script().done()) engine_->run_frames(1);
    }
    bool logged(const std::string& line) const {
        return std::find(log_.begin(), log_.end(), line) != log_.end();
    }
};

TEST_F(GestureTest, WithoutHandlersInputIsReadButNobodyIsCalled) {
    start(eng::Platform::Desktop);
    script().press(600, 400);
    engine_->run_frames(1);
    EXPECT_TRUE(manager().gesture_info().IsDown);
    EXPECT_TRUE(manager().gesture_info().IsDrag);
    EXPECT_EQ(manager().gesture_info().ScreenPosition, (eng::Vec3{600, 400, 0}));
    EXPECT_EQ(manager().processing_gesture(), nullptr);
}

// Registered out of order to show the sorting. "declines" has the lowest order and is asked first,
// but the press goes on to "first", which comes before "second" only because it was registered
// earlier.
TEST_F(GestureTest, HandlersAreAskedInOrderAndEqualOrdersKeepRegistrationOrder) {
    start(eng::Platform::Desktop);
    Recorder declines{log_, "declines", 1, false};
    Recorder first{log_, "first", 5};
    Recorder second{log_, "second", 5};
    Recorder last{log_, "last", 9999};
    manager().RegisterGesture(&last);
    manager().RegisterGesture(&first);
    manager().RegisterGesture(&second);
    manager().RegisterGesture(&declines);
    EXPECT_EQ(manager().Gestures(),
              (std::vector<InputGesture*>{&declines, &first, &second, &last}));
    script().tap(600, 400);
    play();
    EXPECT_EQ(log_, (std::vector<std::string>{"first down 600,400", "first drag 600,400",
                                              "first up 600,400"}));

    log_.clear();
    manager().UnregisterGesture(&first);
    manager().UnregisterGesture(&first);  // not registered any more: nothing happens
    script().tap(600, 400);
    play();
    EXPECT_EQ(log_.front(), "second down 600,400");
}

TEST_F(GestureTest, MousePressGivesDownAndDragInOneFrame) {
    start(eng::Platform::Desktop);
    Recorder r{log_, "r", 0};
    manager().RegisterGesture(&r);
    script().press(300, 300).move(310, 305).release(320, 310);
    engine_->run_frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"r down 300,300", "r drag 300,300"}));
    // A press has no earlier position to measure from, so its delta is zero.
    EXPECT_EQ(r.last.DeltaPosition, eng::Vec3::zero());
    play();
    EXPECT_TRUE(logged("r up 320,310"));
    // Measured from the previous frame: (320, 310) less (310, 305).
    EXPECT_EQ(r.last.DeltaPosition, (eng::Vec3{10, 5, 0}));
}

// The button covers x from 50 to 250 and y from 50 to 150, so the press at (150, 100) is on it.
// Moving off the button afterwards must not start a gesture either. Both platforms are tried
// because mouse and touch are read differently.
TEST_F(GestureTest, APressOnAControlStartsNoGesture) {
    for (auto platform : {eng::Platform::Desktop, eng::Platform::Android}) {
        start(platform);
        Recorder r{log_, "r", 0};
        manager().RegisterGesture(&r);
        script().press(150, 100).move(600, 400).release(600, 400);
        play();
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(log_.empty()) << log_.front();
        // r ends with this round, so it leaves the manager first.
        manager().UnregisterGesture(&r);
    }
}

TEST_F(GestureTest, TouchFollowsOneFinger) {
    start(eng::Platform::Android);
    Recorder r{log_, "r", 0};
    manager().RegisterGesture(&r);
    script().touch_begin(4, 500, 500);  // a touch yields only the down in its first frame
    engine_->run_frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"r down 500,500"}));
    // Finger 4 is still followed while finger 5 begins and moves, so those two frames repeat the
    // drag at 500,500. Only the third step moves the gesture.
    script().touch_begin(5, 900, 100).touch_move(5, 950, 100).touch_move(4, 510, 500);
    script().touch_end(4, 510, 500);
    play();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"r down 500,500", "r drag 500,500", "r drag 500,500",
                                        "r drag 510,500", "r up 510,500", "r flick 510,500"}));
    EXPECT_EQ(manager().touch_id(), -1);

    // Finger 5 is still down but not new: no gesture until a first touch begins.
    log_.clear();
    script().touch_move(5, 960, 120).touch_end(5, 960, 120).touch_begin(6, 700, 300);
    play();
    EXPECT_EQ(log_, (std::vector<std::string>{"r down 700,300"}));
    EXPECT_EQ(manager().touch_id(), 6);
}

// The press at 0 and 29 moves make 30 positions, of which the last 20 remain, from 100 to 290.
// DragDistance spans only these, and DeltaTime covers 20 frames of 1/60 second.
TEST_F(GestureTest, TheTraceKeepsTheLastTwentyDragFrames) {
    start(eng::Platform::Desktop);
    Recorder r{log_, "r", 0};
    manager().RegisterGesture(&r);
    script().press(0, 100);
    for (int i = 1; i <= 29; ++i) script().move(10.0f * i, 100);
    engine_->run_frames(30);
    EXPECT_EQ(manager().trace_count(), 20u);
    EXPECT_EQ(r.last.DragDistance, (eng::Vec3{190, 0, 0}));  // 290 - 100
    EXPECT_NEAR(r.last.DeltaTime, 20.0 / 60.0, 1e-5);
    // The first argument counts from the oldest position and the second back from the newest. (15,
    // 0) goes from 250 to 290, and (0, 3) from 100 to 260.
    EXPECT_EQ(manager().GetTraceVector(15, 0), (eng::Vec3{40, 0, 0}));
    EXPECT_EQ(manager().GetTraceVector(0, 3), (eng::Vec3{160, 0, 0}));
    EXPECT_EQ(manager().GetTraceVector(-4, 99), (eng::Vec3{190, 0, 0}));  // clamped ends
}

// A flick follows the up when the recent movement still runs the way of the whole swipe; turning
// upwards near the end prevents it. Even one pixel is enough in a short trace. The trace holds the
// press and the moves, so the straight swipe with 7 moves gives 8.
TEST_F(GestureTest, FlickTest) {
    struct Case {
        const char* what;
        std::vector<eng::Vec3> path;  // press, moves; the release is at the last point
        bool flick;
        size_t trace;
    };
    const Case cases[] = {
        // The press frame records one trace position; the up adds none.
        {"click without movement", {{400, 400, 0}}, false, 1},
        {"straight swipe",
         {{100, 300, 0},
          {150, 300, 0},
          {200, 300, 0},
          {250, 300, 0},
          {300, 300, 0},
          {350, 300, 0},
          {400, 300, 0},
          {450, 300, 0}},
         true,
         8},
        {"swipe with a hook at the end",
         {{100, 300, 0},
          {150, 300, 0},
          {200, 300, 0},
          {250, 300, 0},
          {300, 300, 0},
          {300, 330, 0},
          {300, 360, 0},
          {300, 390, 0},
          {300, 420, 0}},
         false,
         9},
        {"short trace with movement", {{100, 300, 0}, {100, 301, 0}}, true, 2},
    };
    start(eng::Platform::Desktop);
    Recorder r{log_, "r", 0};
    manager().RegisterGesture(&r);
    for (const auto& c : cases) {
        log_.clear();
        // The paths start above the button, since a press on it would begin no gesture and leave
        // the log empty.
        script().press(c.path[0].x, c.path[0].y);
        for (size_t i = 1; i < c.path.size(); ++i) script().move(c.path[i].x, c.path[i].y);
        script().release(c.path.back().x, c.path.back().y);
        play();
        // The flick comes after the up, so the last line tells whether there was one.
        EXPECT_EQ(log_.back().rfind("r flick", 0) == 0, c.flick) << c.what;
        // The trace can still be read after the release, and it starts again with the next press,
        // or the counts would add up from case to case.
        EXPECT_EQ(manager().trace_count(), c.trace) << c.what;
    }
}

TEST_F(GestureTest, UnregisteringKeepsTheGestureButADestroyedHandlerHearsNoMore) {
    start(eng::Platform::Desktop);
    Recorder keeps{log_, "keeps", 0};
    auto goes = std::make_unique<Recorder>(log_, "goes", 1);
    manager().RegisterGesture(&keeps);
    script().press(600, 400);
    engine_->run_frames(1);
    // The handler has already accepted this gesture. Unregistering only keeps it out of later
    // ones, so the up still arrives.
    manager().UnregisterGesture(&keeps);
    script().move(610, 400).release(610, 400);
    play();
    EXPECT_TRUE(logged("keeps up 610,400"));

    log_.clear();
    manager().RegisterGesture(goes.get());
    script().press(600, 400).move(620, 400).release(620, 400);
    engine_->run_frames(1);
    // Destroyed in the middle of its gesture. The manager must let go of the pointer, or the next
    // frames would call into freed memory.
    goes.reset();
    play();
    EXPECT_EQ(log_, (std::vector<std::string>{"goes down 600,400", "goes drag 600,400"}));
}

// A plain single-instance component.
class Only : public SingletonComponent<Only> {};

TEST_F(GestureTest, SingletonInstance) {
    start(eng::Platform::Desktop);
    // With no such component in any scene the lookup returns null and logs an error.
    EXPECT_EQ(Only::Instance(*engine_), nullptr);
    EXPECT_TRUE(engine_->log().contains(eng::LogLevel::Error, "Only is nothing."));

    engine_->scenes().register_scene("two", [](eng::Scene& s) {
        s.create_node("One").add_component<Only>();
        s.create_node("Two").add_component<Only>();
    });
    // Both nodes carry the component. The second finds the place taken, logs an error and is
    // removed with its node.
    engine_->scenes().load_additive("two");
    engine_->run_frames(1);
    EXPECT_TRUE(engine_->log().contains(eng::LogLevel::Error, "error instance destory : Two"));
    EXPECT_EQ(engine_->scenes().find("Two"), nullptr);
    // The copy that went cleared the instance too; the next use finds the first one again.
    EXPECT_FALSE(Only::IsValidInstance());
    ASSERT_NE(Only::Instance(*engine_), nullptr);
    EXPECT_EQ(Only::Instance(*engine_)->node().name(), "One");

    // Destroying the component that holds the instance must clear it, so that no dangling pointer
    // remains.
    engine_->destroy(*engine_->scenes().find("One"));
    engine_->run_frames(1);
    EXPECT_FALSE(Only::IsValidInstance());

    // The dispatcher never claims itself; it is found on demand.
    EXPECT_EQ(&manager(),
              engine_->scenes().find("InputGestureManager")->get_component<InputGestureManager>());
}

}  // namespace
}  // namespace game
