/*
 * Checks the parsing of window sizes, the statistics over frame times, and the `course render`
 * command run inside the test process. The render tests share a fixture that gives each test its
 * own folder and output streams, and builds a new command line for each run. Drawing the picture
 * needs OpenGL, and that test is skipped where the tool reports there is none.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <sstream>

#include "app/CourseTool.h"
#include "app/FrameStats.h"
#include "app/RenderTool.h"
#include "engine/core/TempDir.h"
#include "engine/platform/TextResources.h"
#include "engine/render/image/Image.h"

namespace {

TEST(WindowSize, ParsesWidthByHeightWithinLimits) {
    struct Case {
        const char* text;
        int width;  // 0: rejected
        int height;
    };
    // The edges are tried from both sides where it matters: 16 is accepted and 15 is not, and a
    // width of 16384 is too large. A capital X, a sign, a fraction or a third number is refused
    // too.
    const Case cases[] = {
        {"1280x720", 1280, 720}, {"16x16", 16, 16},  {"16384x9", 0, 0}, {"640X480", 0, 0},
        {"x720", 0, 0},          {"1280x", 0, 0},    {"-5x10", 0, 0},   {"12.5x10", 0, 0},
        {"1280x720x3", 0, 0},    {"99999x10", 0, 0}, {"", 0, 0},        {"15x100", 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = app::parse_window_size(c.text);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.text;
        } else {
            // Stops the test here on an empty result, which the next lines would otherwise
            // dereference.
            ASSERT_TRUE(size) << c.text;
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
    }
}

TEST(FrameStats, MedianPercentileAndMaximum) {
    app::FrameStats stats;
    EXPECT_EQ(stats.median(), 0.0);
    // Twenty frames of 1 to 20 ms: the median is the mean of the 10th and 11th, 10.5 ms, and the
    // 95th percentile is the 19th, 19 ms.
    for (int i = 1; i <= 20; ++i) stats.add(i / 1000.0, 10);
    EXPECT_DOUBLE_EQ(stats.median(), 0.0105);
    EXPECT_DOUBLE_EQ(stats.percentile(95), 0.019);
    EXPECT_DOUBLE_EQ(stats.max(), 0.020);
    stats.add(0.5, 31);  // one stall moves the maximum, not the median much
    EXPECT_DOUBLE_EQ(stats.median(), 0.011);
    EXPECT_DOUBLE_EQ(stats.max(), 0.5);
    std::ostringstream out;
    stats.print(out);
    // With 21 frames the median is the 11th, 11 ms, and the stall stays above the 95th percentile.
    // Draw calls are averaged: (20 * 10 + 31) / 21 = 11.
    EXPECT_EQ(out.str(),
              "frames 21, frame time median 11.00 ms, 95th percentile 20.00 ms, max 500.00 ms, "
              "draw calls 11 per frame\n");
}

struct CourseRender : ::testing::Test {
    eng::test::TempDir dir;
    eng::TextResources resources;
    std::ostringstream out, err;

    // Returns the status the command set, or nothing if none was set. Text in `out` and `err` adds
    // up over several runs in one test.
    std::optional<int> run(const std::string& args) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        CLI::App cli;
        std::string data_dir;
        cli.add_option("--data-dir", data_dir);
        std::optional<int> status;
        app::add_course_commands(cli, status, resources, out, err);
        app::add_course_render_command(cli, status, out, err);
        // The parser splits this string at spaces, so the paths in it must not contain any.
        cli.parse("--data-dir " + dir.path().string() + " course render " + args);
        return status;
    }
};

TEST_F(CourseRender, DrawsThePictureAtTheAskedSize) {
    const auto png = dir.path() / "demo.png";
    const auto status = run("--demo --camera 1 --size 320x200 --out " + png.string());
    ASSERT_TRUE(status);
    // Only a failure that names missing OpenGL skips the test; any other status but 0 fails below.
    if (*status != 0 && err.str().find("no OpenGL") != std::string::npos) GTEST_SKIP();
    ASSERT_EQ(*status, 0) << err.str();
    const eng::Image img = eng::read_png(png);
    EXPECT_EQ(img.width(), 320);
    EXPECT_EQ(img.height(), 200);
}

TEST_F(CourseRender, RefusesOtherPictureFormatsAndUnknownCameras) {
    EXPECT_EQ(run("--demo --out " + (dir.path() / "a.bmp").string()), 1);
    EXPECT_NE(err.str().find(".png or .jpg"), std::string::npos) << err.str();
    EXPECT_EQ(run("--demo --camera 7 --out " + (dir.path() / "a.png").string()), 1);
    // A refused camera must not leave a picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.png"));
}

}  // namespace
