// The real program started on a data folder it cannot use as it is: it starts, and says why
// on screen and on stderr.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;

using app::test::read_text;

TEST(ProgramStart, AnUnusableDataFolderOrADamagedSettingsFileIsToldAndPlayStarts) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    const struct {
        const char* what;
        const char* data;  // the --data-dir, below the test folder
        const char* told;  // in the notice on screen and on stderr
    } cases[] = {
        {"a regular file", "plain-file", "cannot be saved"},
        {"settings file cut short", "damaged", "prefs.json.bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::TempDir dir;
        std::ofstream(dir.path() / "plain-file") << "x";
        fs::create_directories(dir.path() / "damaged");
        std::ofstream(dir.path() / "damaged" / "prefs.json")
            << "{\"current_ball_count\": {\"type\": \"int\", \"value\": 4}, \"check";
        std::ofstream(dir.path() / "look.script") << "wait 5\ndump-scene shown.json\nquit\n";

        ASSERT_EQ(
            app::test::run_program(dir.path(), std::string("--data-dir ") + c.data +
                                                   " --scene Main --input-script look.script"),
            0)
            << read_text(dir.path() / "err.txt");
        EXPECT_NE(read_text(dir.path() / "err.txt").find(c.told), std::string::npos);
        const std::string shown = read_text(dir.path() / "shown.json");
        EXPECT_NE(shown.find("\"HostNotice\""), std::string::npos);
        EXPECT_NE(shown.find(c.told), std::string::npos);
        EXPECT_NE(shown.find("\"Balls\""), std::string::npos);
    }
}

}  // namespace
