// The program's answers to command lines a person gets wrong: one readable message each, and
// the exit status scripts rely on (2 for a usage error, 1 for a run that failed).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;

using app::test::read_text;

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

int exit_status(int system_result) {
    return WIFEXITED(system_result) ? WEXITSTATUS(system_result) : -1;
}

TEST(CommandLine, MistakesAreToldInWordsWithTheirExitStatus) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    const struct {
        const char* args;
        int status;
        const char* says;  // on stderr, or on stdout for help
    } cases[] = {
        {"--frames -1", 2, "--frames: expected a whole number from 1 to 1000000, not -1"},
        {"--frames 0", 2, "--frames: expected a whole number from 1 to 1000000, not 0"},
        {"--frames 1e3", 2, "--frames: expected a whole number"},
        {"--frames", 2, "--frames"},
        {"--window 8x8", 2, "--window: expected WxH"},
        {"--bogus", 2, "unexpected argument: --bogus"},
        {"--ads loud", 2, "--ads: expected none or demo, not loud"},
        {"--screenshot shot.gif", 2, "--screenshot: expected a .png or .jpg file name"},
        // Checked before a window opens, with the names to choose from.
        {"--scene Nope", 2, "--scene: expected Openning, Main, "},
        {"show --builtin map4", 2, "show is a course command: rollway course show --builtin map4"},
        {"course", 2, "subcommand"},
        {"course simulate --builtin map4 --seconds nan", 2, "--seconds: expected a number from 0"},
        {"course simulate --builtin map4 --balls 10", 2,
         "--balls: expected a whole number from 1 to 9, not 10"},
        {"course render --builtin map4 --camera -1 --out a.png", 2,
         "--camera: expected a whole number, 0 or more"},
        {"course convert --builtin map4 --slot 6 --data-dir d", 2,
         "--slot: expected a whole number from 0 to 5"},
        {"course show a b c", 2, "unexpected arguments: b c"},
        // Runs that fail.
        {"course show --builtin nope", 1, "no built-in course named nope (the built-in course"},
        {"course show --script .", 1, "cannot open: Is a directory"},
        {"course show --script missing.txt", 1, "missing.txt: cannot open: No such file"},
        {"--data-dir d --frames 2 --screenshot /proc/shot.png", 1, "Screenshot failed"},
        // The codes are documented where a user looks first.
        {"--help", 0, "2 for a usage error"},
        {"course simulate --help", 0, "-1: no limit (default: -1)"},
        {"course simulate --help", 0,
         "--seconds FLOAT:0..1000000  Simulated seconds (default: 60)"},
        {"course render --help", 0, "Picture size WxH (default: 1280x720)"},
        {"course convert --help", 0, "~/.local/share/rollway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        eng::test::TempDir dir;
        EXPECT_EQ(exit_status(app::test::run_program(dir.path(), c.args)), c.status);
        const std::string out = read_text(dir.path() / "out.txt");
        const std::string err = read_text(dir.path() / "err.txt");
        const std::string told = c.status == 0 ? out : err;
        EXPECT_EQ(count(told, c.says), 1) << told;
        if (c.status == 2) {
            // Refused before the engine starts: no window, no sound, no library text.
            EXPECT_EQ(err.find("[info]"), std::string::npos) << err;
            EXPECT_EQ(err.find("179769313"), std::string::npos) << err;
        }
    }
}

TEST(CommandLine, ScreenshotIsWrittenInTheFormatItsNameAsks) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    ASSERT_EQ(exit_status(app::test::run_program(
                  dir.path(), "--data-dir d --window 64x48 --frames 2 --screenshot shot.jpg")),
              0)
        << read_text(dir.path() / "err.txt");
    const std::string jpeg = read_text(dir.path() / "shot.jpg");
    ASSERT_GE(jpeg.size(), 3u);
    EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
}

// Root passes the permission bits of any folder, yet /proc takes no file: the check writes,
// and the trouble is told once, not at every save of the settings.
TEST(CommandLine, AFolderThatTakesNoFileIsToldOnce) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    std::ofstream(dir.path() / "play.script")
        << "wait 5\nclick Button_Menu\nwait 3\nclick Button_Ball_Plus\nwait 3\nquit\n";
    ASSERT_EQ(exit_status(app::test::run_program(
                  dir.path(), "--data-dir /proc --scene Main --input-script play.script")),
              0)
        << read_text(dir.path() / "err.txt");
    const std::string err = read_text(dir.path() / "err.txt");
    EXPECT_EQ(count(err, "/proc is read-only"), 1) << err;
    EXPECT_EQ(count(err, "cannot save"), 0) << err;
}

}  // namespace
