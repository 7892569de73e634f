// The real program ended by a signal, as a desktop session or a terminal ends it: what the
// player changed is there at the next start.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the program is started to read it.
    std::ofstream(p) << text;
}

// The Toggle component of the node `name` in a scene dump, or null.
const nlohmann::json* toggle_in(const nlohmann::json& node, const std::string& name) {
    // A node with the right name but no Toggle does not end the search; its children are still
    // tried. The pointer returned points into the caller's document and lasts only as long as that
    // does.
    if (node.value("name", "") == name) {
        for (const auto& c : node["components"]) {
            if (c.value("type", "") == "Toggle") return &c;
        }
    }
    for (const auto& child : node["children"]) {
        if (const nlohmann::json* t = toggle_in(child, name)) return t;
    }
    return nullptr;
}

bool sound_switch_shown_on(const fs::path& dump) {
    std::ifstream in(dump);
    // With exceptions turned off, a missing or half-written dump gives a discarded value, which
    // counts as "not on" instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return false;
    for (const auto& scene : doc["scenes"]) {
        for (const auto& node : scene["nodes"]) {
            if (const nlohmann::json* t = toggle_in(node, "Toggle_Sound"))
                return t->value("is_on", false);
        }
    }
    return false;
}

TEST(ProgramQuit, ASignalEndsTheGameWithItsSettingsKept) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    {
        // SIGINT takes the same handler.
        const int sig = SIGTERM;
        eng::test::TempDir dir;
        // The closing sleep keeps the program running after the dump, so that it is the signal
        // that ends it and not the end of the script.
        write(dir.path() / "change.script",
              "wait 3\nclick Button_Menu\nwait 3\nclick Toggle_Sound\nwait 1\n"
              "dump-scene changed.json\nsleep 60\n");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
            ::setenv("SDL_AUDIODRIVER", "dummy", 0);
            // The script, the data folder and the dump have relative names, so the child must be
            // in the test folder first. A failure leaves by _exit, which keeps the child from
            // running the test program's own exit handlers.
            if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
            ::execl(ROLLWAY_BINARY, ROLLWAY_BINARY, "--data-dir", "data", "--scene", "Main",
                    "--input-script", "change.script", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The switch has been pressed once the dump is there.
        for (int i = 0; i < 600 && !fs::exists(dir.path() / "changed.json"); ++i) {
            // 600 rounds of 50 ms bound the wait to about 30 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, sig);
        int status = 0;
        // Waiting for the child's end also keeps the second run from reading the data folder while
        // the first still writes to it.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // SIGTERM's default action would end the process by signal, so a normal exit shows that
        // the program handled it.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);

        // This script opens the menu without pressing the switch, so the state it dumps comes from
        // the data folder.
        write(dir.path() / "look.script",
              "wait 3\nclick Button_Menu\nwait 3\ndump-scene again.json\nquit\n");
        ASSERT_EQ(app::test::run_program(dir.path(),
                                         "--data-dir data --scene Main --input-script look.script"),
                  0);
        EXPECT_TRUE(sound_switch_shown_on(dir.path() / "again.json"));
    }
}

}  // namespace
