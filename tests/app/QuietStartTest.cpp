// What a new user sees on a machine without a display or a sound card: the game's own
// lines, each once, not the libraries' complaints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

TEST(QuietStart, NoSoundLibraryOrWaylandNoiseWithoutADisplay) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    const fs::path d = dir.path();
    // No display and no session; SDL picks its drivers itself, OpenAL is free to look.
    const std::string cmd = "cd '" + d.string() +
                            "' && env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                            "-u ALSOFT_DRIVERS DISPLAY= SDL_AUDIODRIVER=alsa '" ROLLWAY_BINARY
                            "' --data-dir data --scene Main --frames 2 >out.txt 2>err.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_text(d / "err.txt");
    const std::string all = read_text(d / "out.txt") + read_text(d / "err.txt");
    EXPECT_EQ(all.find("ALSA lib"), std::string::npos) << all;
    EXPECT_EQ(all.find("AL lib"), std::string::npos) << all;
    EXPECT_EQ(all.find("XDG_RUNTIME_DIR"), std::string::npos) << all;
    EXPECT_LE(count(all, "Sound is off"), 1) << all;
    // Else the game seems to start and shows nothing.
    EXPECT_EQ(count(all, "No display found"), 1) << all;
    EXPECT_EQ(count(all, "SDL_VIDEODRIVER=offscreen"), 1) << all;
}

}  // namespace
