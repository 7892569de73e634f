// The real program, offscreen, from a fresh data folder: the consent dialog, the title,
// the tap, and the play scene with its balls running; a second start does not ask again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "app/SceneDumpRead.h"
#include "engine/core/CoreTestUtil.h"

namespace {

namespace fs = std::filesystem;
using app::test::ball_positions;
using app::test::read_json;

// Runs the game with `args` and returns its exit status (-1 when it did not exit).
int run_game(const std::vector<std::string>& args) {
    // The game runs in a child process, so its exit status is the real one and a crash cannot take
    // the test down with it.
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so only the child sees it. These SDL drivers need neither a display
        // nor a sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        std::string binary = ROLLWAY_BINARY;
        argv.push_back(binary.data());
        // execv wants pointers to mutable characters, so the arguments are copied first. Both
        // `binary` and `copy` must stay alive and unchanged until the call, as argv only points
        // into them.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only if execv failed. _exit ends the child at once, without running the exit
        // handlers or flushing the buffers it inherited from the test; 127 then fails the callers'
        // check for 0.
        _exit(127);
    }
    int status = 0;
    // The tests run from left to right: a failed fork never reaches waitpid, and a child ended by
    // a signal has no exit status, so it gives -1 as well.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void write_script(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(p) << text;
}

TEST(StartupEndToEnd, FirstStartAsksThenPlaysSecondStartDoesNotAsk) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the game is not built";
    eng::test::TempDir dir;
    const fs::path d = dir.path();
    // Both runs get this same folder. It is how the answer given in the first can reach the
    // second.
    const std::string data = (d / "data").string();
    write_script(d / "first.txt",
                 "wait-for Button_Consent_Personalised 300\n"
                 "wait 2\n"
                 "screenshot " +
                     (d / "1-consent.png").string() +
                     "\n"
                     "click Button_Consent_Personalised\n"
                     "wait-for TextPushStart 900\n"
                     "wait 2\n"
                     "screenshot " +
                     (d / "2-title.png").string() +
                     "\n"
                     "tap 640 600\n"
                     "wait-for Balls 900\n"
                     "wait 60\n"
                     "dump-scene " +
                     (d / "a.json").string() +
                     "\n"
                     "wait 60\n"
                     "dump-scene " +
                     (d / "b.json").string() +
                     "\n"
                     "screenshot " +
                     (d / "3-main.png").string() +
                     "\n"
                     "wait 2\n"
                     "quit\n");
    ASSERT_EQ(run_game({"--data-dir", data, "--exchange-dir", (d / "exchange").string(),
                        "--input-script", (d / "first.txt").string()}),
              0);
    // Kept in the build folder for a look at each step.
    ASSERT_TRUE(
        app::test::keep_shots(d, "startup-e2e", {"1-consent.png", "2-title.png", "3-main.png"}));
    // A size limit rather than a comparison of pixels: it catches an empty or cut-off file, not a
    // wrong picture.
    for (const char* shot : {"1-consent.png", "2-title.png", "3-main.png"}) {
        EXPECT_GT(fs::file_size(d / shot), 1000u) << shot;
    }
    const auto before = ball_positions(read_json(d / "a.json"), "Main");
    const auto after = ball_positions(read_json(d / "b.json"), "Main");
    ASSERT_FALSE(before.empty()) << "balls in the play scene";
    // Must come before the comparison below, which would also pass if a ball had merely appeared
    // or vanished between the dumps. One changed coordinate is enough for that comparison.
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the balls roll";

    // The answer was kept: no question this time.
    write_script(d / "second.txt",
                 "wait-for TextPushStart 900\n"
                 "dump-scene " +
                     (d / "c.json").string() +
                     "\n"
                     "quit\n");
    ASSERT_EQ(run_game({"--data-dir", data, "--input-script", (d / "second.txt").string()}), 0);
    const auto second = read_json(d / "c.json");
    // A discarded value holds no button names, so without this check an unreadable dump would pass
    // the search below.
    ASSERT_FALSE(second.is_discarded());
    // The shared start of both answer buttons' names, so neither may be in the scene.
    EXPECT_EQ(second.dump().find("Button_Consent"), std::string::npos);
}

}  // namespace
