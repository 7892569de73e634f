/*
 * Checks that Background runs posted jobs and brings their dones back to the thread that pumps it.
 * post() queues a job with an optional done, pump() and drain() move the queue on, and the
 * destructor finishes queued jobs. The BackgroundTest cases run once with a worker thread and once
 * without; the last test lets engine frames do the pumping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Background.h"
#include "engine/core/Engine.h"
#include "engine/core/TempDir.h"
#include "engine/log/Log.h"

namespace eng::test {
namespace {

// Every behaviour holds with a worker thread and without one (a web page without threads).
class BackgroundTest : public testing::TestWithParam<bool> {
  protected:
    Log log_;
};

TEST_P(BackgroundTest, DonesComeOnThePumpingThreadInPostOrder) {
    Background bg(&log_, GetParam());
    const auto frame_thread = std::this_thread::get_id();
    std::vector<int> order;
    // Atomic because jobs may run on the worker; `order` needs no lock, as only dones on this
    // thread touch it.
    std::atomic<int> worked{0};
    for (int i = 0; i < 5; ++i) {
        bg.post([&] { ++worked; },
                [&, i] {
                    EXPECT_EQ(std::this_thread::get_id(), frame_thread);
                    order.push_back(i);
                });
    }
    // Even if the worker has finished all five jobs by now, their dones still wait for this
    // thread, so the queue is not idle.
    EXPECT_FALSE(bg.idle());
    bg.drain();
    EXPECT_EQ(worked, 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(bg.idle());
}

TEST(BackgroundFrames, WithoutAThreadEachPumpRunsOneJob) {
    Log log;
    Background bg(&log, false);
    int worked = 0;
    bg.post([&] { ++worked; });
    bg.post([&] { ++worked; });
    EXPECT_EQ(worked, 0);  // posting runs nothing on the caller's stack
    bg.pump();
    EXPECT_EQ(worked, 1);
    bg.pump();
    EXPECT_EQ(worked, 2);
}

TEST_P(BackgroundTest, AThrowingJobIsLoggedAndItsDoneStillHears) {
    Background bg(&log_, GetParam());
    auto result = std::make_shared<std::string>();
    bool done_ran = false;
    bg.post([] { throw std::runtime_error("picture unreadable"); }, [&] { done_ran = true; });
    // Posted without a done, and after the throwing job: it shows that the exception does not stop
    // the queue.
    bg.post([result] { *result = "next"; });
    bg.drain();
    EXPECT_TRUE(done_ran);
    EXPECT_EQ(*result, "next");
    EXPECT_TRUE(log_.contains(LogLevel::Error, "picture unreadable"));
}

TEST_P(BackgroundTest, ADoneMayPostAFollowUpThatDrainAlsoRuns) {
    Background bg(&log_, GetParam());
    int stage = 0;
    // The second post is made while drain() is already handing out dones. A drain that stopped at
    // the jobs it found on entry would leave stage at 1.
    bg.post([] {},
            [&] {
                stage = 1;
                bg.post([] {}, [&] { stage = 2; });
            });
    bg.drain();
    EXPECT_EQ(stage, 2);
}

TEST_P(BackgroundTest, QueuedWorkStillRunsWhenTheQueueGoes) {
    // Declared outside the block so that it outlives the queue, whose destructor still runs jobs
    // that write to it.
    std::atomic<int> written{0};
    {
        Background bg(&log_, GetParam());
        for (int i = 0; i < 20; ++i) bg.post([&] { ++written; });
    }
    EXPECT_EQ(written, 20);
}

// Bool() yields false and true, which show up as "Frames" and "Thread" in the test names.
INSTANTIATE_TEST_SUITE_P(Modes, BackgroundTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Thread" : "Frames"; });

TEST(EngineBackground, DonesArriveWithTheFrames) {
    TempDir dir;
    Engine engine{EngineConfig::headless(dir.path())};
    bool done = false;
    engine.background().post([] {}, [&] { done = true; });
    // The worker may be slow to get the core on a loaded machine; frames go on meanwhile.
    for (int i = 0; i < 5000 && !done; ++i) {
        engine.run_frames(1);
        // A millisecond per missed frame gives the worker at least five seconds before the loop
        // gives up.
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace eng::test
