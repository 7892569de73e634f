// The whole program, offscreen: tests/data/editor/recovery-build.script builds two pieces and
// is killed with SIGKILL; the next start (recovery-restore.script) offers the course and
// brings both pieces back.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"
#include "scene_dump_file.h"

namespace {

namespace fs = std::filesystem;
using app::test::rail_pieces;
using app::test::SceneDumpFile;

// Starts the program in the background as run_script would; returns its process id, 0 when
// it could not be started.
pid_t start_script(const fs::path& dir, const std::string& script) {
    // exec: the background job is the program itself, so its id is the one to kill.
    const std::string cmd = "cd '" + dir.string() +
                            "' || exit 1; (SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "
                            "SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec '" ROLLWAY_BINARY
                            "' --data-dir data --window 960x540 --scene Edit --input-script '" +
                            std::string(ROLLWAY_TEST_DATA) + "/" + script +
                            "' >out.txt 2>err.txt) & echo $! >pid.txt";
    if (std::system(cmd.c_str()) != 0) return 0;
    return static_cast<pid_t>(std::atoi(app::test::read_text(dir / "pid.txt").c_str()));
}

// Until `file` is there and written whole (the program writes it in place).
bool wait_for(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file) && nlohmann::json::accept(app::test::read_text(file))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(EditRecoveryProgram, AKilledEditorGetsItsTwoPiecesBack) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    const eng::test::TempDir dir;
    const pid_t pid = start_script(dir.path(), "editor/recovery-build.script");
    ASSERT_GT(pid, 0);
    const bool built = wait_for(dir.path() / "built.json", std::chrono::seconds(120));
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(built) << "see " << dir.path() / "err.txt";
    // Wait for the end of the killed process before the next start uses its data folder.
    for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(dir.path() / "data" / "recovery.json"));
    const auto pieces = rail_pieces(SceneDumpFile(dir.path() / "built.json"));
    ASSERT_FALSE(pieces.empty());

    ASSERT_EQ(app::test::run_script(dir.path(), "Edit", "editor/recovery-restore.script"), 0)
        << "see " << dir.path() / "err.txt";
    EXPECT_TRUE(rail_pieces(SceneDumpFile(dir.path() / "asked.json")).empty());
    // The same rail pieces, where the document's four decimals put them.
    const auto restored = rail_pieces(SceneDumpFile(dir.path() / "restored.json"));
    ASSERT_EQ(pieces.size(), restored.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(pieces[i][k], restored[i][k], 1e-3f) << i;
    }
}

}  // namespace
