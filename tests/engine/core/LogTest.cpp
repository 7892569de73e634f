#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/core/TempDir.h"

namespace eng {
namespace {

// The editor's course check runs a second engine on a worker thread; starting and ending it
// must leave the frame thread writing to its own engine's log.
TEST(LogTest, AnEngineOnAnotherThreadLeavesThisThreadsLogAlone) {
    test::TempDir dir;
    test::TempDir worker_dir;
    EngineConfig config = EngineConfig::headless(dir.path());
    config.echo_log = false;
    Engine engine{config};
    ASSERT_EQ(&engine.log(), &log());

    bool worker_saw_its_own = false;
    std::thread worker([&] {
        EngineConfig worker_config = EngineConfig::headless(worker_dir.path());
        worker_config.echo_log = false;
        Engine other{worker_config};
        worker_saw_its_own = &other.log() == &log();
        log().info("from the worker");
    });
    worker.join();

    EXPECT_TRUE(worker_saw_its_own);
    EXPECT_EQ(&engine.log(), &log());
    EXPECT_FALSE(engine.log().contains(LogLevel::Info, "from the worker"));
}

}  // namespace
}  // namespace eng
