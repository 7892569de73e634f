/*
 * Tests writing, reading, encoding and decoding of PNG and JPEG images, with most inputs made by
 * gradient(), whose pixels tell their own position. PNG results are compared exactly and JPEG
 * results within a tolerance, since JPEG is lossy. The fitted decoder gets a table of cases
 * covering its scaling and its limits on size and work; the small helpers build those limits and a
 * header with a false size. Files go to a temporary directory for each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/TempDir.h"
#include "engine/render/image/ProgressiveJpeg.h"
#include "engine/render/image/Image.h"

namespace eng {
namespace {

// Red rises from 0 to 255 across and green from top to bottom, so a flip, shift or swapped channel
// shows up. At width 17, x = 8 gives 8 * 255 / 16 = 127. The max() calls prevent division by zero
// for an image one pixel wide or high.
Image gradient(int w, int h, int channels) {
    Image img(w, h, channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / std::max(w - 1, 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(h - 1, 1));
            p[2] = 128;
            // A three-channel pixel has no fourth byte to write. Alpha varies with x so that a
            // lost or constant alpha is noticed.
            if (channels == 4) p[3] = static_cast<uint8_t>(200 - x);
        }
    }
    return img;
}

TEST(Image, PngKeepsEveryPixelWithAndWithoutAlpha) {
    test::TempDir dir;
    for (int channels : {3, 4}) {
        const Image img = gradient(17, 9, channels);
        const auto path = dir.path() / ("g" + std::to_string(channels) + ".png");
        write_png(img, path);
        const Image back = read_png(path);
        EXPECT_EQ(back.width(), 17);
        EXPECT_EQ(back.height(), 9);
        EXPECT_EQ(back.channels(), channels);
        // Comparing the raw bytes covers all pixels and channels at once.
        EXPECT_EQ(back.data(), img.data());
    }
}

TEST(Image, JpegReadsBackAtItsSizeWithCloseColours) {
    test::TempDir dir;
    const Image img = gradient(33, 21, 4);  // alpha is dropped
    const auto path = dir.path() / "g.jpg";
    write_jpeg(img, path);
    const Image back = read_jpeg(path);
    ASSERT_EQ(back.width(), 33);
    ASSERT_EQ(back.height(), 21);
    ASSERT_EQ(back.channels(), 3);
    for (int y = 0; y < 21; y += 5) {
        for (int x = 0; x < 33; x += 8) {
            // Sampled pixels may differ by up to 24 of 255 in a channel, which leaves room for
            // compression loss but not for swapped channels or rows.
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(back.pixel(x, y)[c], img.pixel(x, y)[c], 24);
        }
    }
    // A higher quality gives a bigger file than the default.
    EXPECT_GT(encode_jpeg(img, 100).size(), encode_jpeg(img).size());
}

TEST(Image, WritingReplacesAnExistingFile) {
    test::TempDir dir;
    const auto path = dir.path() / "shot.png";
    { std::ofstream(path) << std::string(100000, 'x'); }
    // The braces above close the stream first, so all 100000 bytes are on disk before the image is
    // written over them.
    write_png(gradient(4, 4, 3), path);
    EXPECT_EQ(read_png(path).width(), 4);
    // Leftover bytes from the longer old file would keep the size far above this, even though the
    // image itself would still read back.
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
}

TEST(Image, FileAndDataErrorsAreThrown) {
    test::TempDir dir;
    const Image img = gradient(4, 4, 3);
    // The writers do not create missing parent directories.
    EXPECT_THROW(write_png(img, dir.path() / "missing" / "a.png"), std::runtime_error);
    EXPECT_THROW(write_jpeg(img, dir.path() / "missing" / "a.jpg"), std::runtime_error);
    EXPECT_THROW(read_jpeg(dir.path() / "none.jpg"), std::runtime_error);
    EXPECT_THROW(decode_jpeg("not a jpeg at all"), std::runtime_error);
    EXPECT_THROW(decode_png("not a png at all"), std::runtime_error);
    const std::string jpeg = encode_jpeg(img);
    // Twenty bytes still begin like a JPEG, so this gets past a check of the opening marker and
    // fails later.
    EXPECT_THROW(decode_jpeg(jpeg.substr(0, 20)), std::runtime_error);
    // An empty image is the caller's mistake and not bad data, hence a different exception type
    // from the others.
    EXPECT_THROW(encode_png(Image(0, 0, 3)), std::invalid_argument);
}

// A JPEG whose header claims `width` x `height`, with the scan data of a small picture.
std::string with_claimed_size(std::string jpeg, int width, int height) {
    // Counted from the FF of the marker, two marker bytes, two length bytes and one precision byte
    // come first. Height then sits at offsets 5 and 6 and width at 7 and 8, high byte first: 20000
    // is 0x4E20, stored as 4E 20.
    const size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos) throw std::logic_error("no baseline frame header");
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xFF);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// Sets the size limits and leaves the others at their defaults; work_of does the same for scans
// and time, so a case tests one kind of limit.
JpegLimits limits_of(int max_side, std::int64_t max_pixels) {
    JpegLimits l;
    l.max_side = max_side;
    l.max_pixels = max_pixels;
    return l;
}

JpegLimits work_of(int max_scans, std::chrono::milliseconds max_time) {
    JpegLimits l;
    l.max_scans = max_scans;
    l.max_decode_time = max_time;
    return l;
}

TEST(Image, FittedJpegIsScaledByEighthsAndRefusedBeyondItsLimits) {
    struct Case {
        const char* what;
        std::string bytes;
        int fit_side;
        JpegLimits limits;
        int width, height;     // 0: refused,
        const char* why = "";  // saying this
    };
    const std::string small = encode_jpeg(gradient(40, 30, 3));
    const std::string large = encode_jpeg(gradient(320, 240, 3));
    const std::string progressive = test::progressive_jpeg(64, 48);
    using namespace std::chrono_literals;
    // The decoder picks the smallest scale in eighths whose longer side still reaches fit_side.
    // For 320 x 240 and a fit of 100, 2/8 gives 80, which is too small, so 3/8 gives 120 x 90. A
    // fractional side rounds up: 30 x 40 at 2/8 is 7.5 x 10, so 8 x 10. Limits are inclusive: 40 x
    // 30 is 1200 pixels, accepted at 1200 and refused at 1199.
    const Case cases[] = {
        {"smaller than the fit keeps its size", small, 384, {}, 40, 30},
        {"the smallest eighth that still reaches the fit", large, 100, {}, 120, 90},
        {"exactly a quarter", large, 80, {}, 80, 60},
        {"never below an eighth", large, 1, {}, 40, 30},
        {"portrait goes by its longer side", encode_jpeg(gradient(30, 40, 3)), 10, {}, 8, 10},
        {"a side at the limit", small, 384, limits_of(40, 1200), 40, 30},
        {"a side over the limit", small, 384, limits_of(39, 1200), 0, 0, "too large"},
        {"more pixels than allowed", small, 384, limits_of(40, 1199), 0, 0, "too large"},
        // Decoding what this header claims would take more than a gigabyte.
        {"a hostile header", with_claimed_size(small, 20000, 20000), 384, {}, 0, 0, "too large"},
        {"cut short", large.substr(0, large.size() / 2), 384, {}, 0, 0, "damaged"},
        // Progressive files: their scans are counted and their decoding is timed, and one
        // with a scan repeated over and over is refused at the first repeat.
        {"progressive", progressive, 384, {}, 64, 48},
        {"progressive at the scan limit", progressive, 384, work_of(10, 1s), 64, 48},
        {"more scans than allowed", progressive, 384, work_of(9, 1s), 0, 0, "more than 9 scans"},
        {"more work than allowed", large, 384, work_of(100, 0ms), 0, 0, "too long"},
        {"a scan repeated", test::progressive_jpeg(256, 256, 20000), 384, {}, 0, 0, "damaged"},
        {"not a JPEG", std::string(500, 'x'), 384, {}, 0, 0},
        {"nothing", "", 384, {}, 0, 0},
    };
    for (const auto& c : cases) {
        if (c.width == 0) {
            try {
                decode_jpeg_fit(c.bytes, c.fit_side, c.limits);
                // Reached when nothing was thrown. It records the failure and goes on, so the
                // remaining cases still run. An exception of another type is not caught here and
                // fails the test.
                ADD_FAILURE() << c.what << ": not refused";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos)
                    << c.what << ": " << e.what();
            }
            continue;
        }
        const Image img = decode_jpeg_fit(c.bytes, c.fit_side, c.limits);
        EXPECT_EQ(img.width(), c.width) << c.what;
        EXPECT_EQ(img.height(), c.height) << c.what;
        EXPECT_EQ(img.channels(), 3) << c.what;
    }
    // The scaled picture is the picture: its corners keep their colours.
    const Image big = gradient(320, 240, 3);
    const Image fitted = decode_jpeg_fit(large, 80);
    for (auto [x, y] : {std::pair{0, 0}, {79, 0}, {0, 59}, {79, 59}}) {
        // At a quarter scale each fitted pixel covers a 4 x 4 block. Adding 3 picks the block's
        // far edge, so 79 maps to 79 * 4 + 3 = 319 and 59 to 239, the last column and row of the
        // large image.
        const uint8_t* want = big.pixel(x * 4 + (x ? 3 : 0), y * 4 + (y ? 3 : 0));
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(fitted.pixel(x, y)[ch], want[ch], 24);
    }
}

TEST(Image, FittedJpegFileErrorsAreThrown) {
    test::TempDir dir;
    const auto jpg = dir.path() / "a.jpg";
    write_jpeg(gradient(40, 30, 3), jpg);
    // A fit of 20 is exactly 4/8 of the 40-pixel width.
    EXPECT_EQ(read_jpeg_fit(jpg, 20).width(), 20);
    JpegLimits tight;
    // One byte below the real size, so the file is refused for its size while its content is
    // valid.
    tight.max_file_size = std::filesystem::file_size(jpg) - 1;
    EXPECT_THROW(read_jpeg_fit(jpg, 20, tight), std::runtime_error);
    EXPECT_THROW(read_jpeg_fit(dir.path() / "none.jpg", 20), std::runtime_error);
    // A directory exists under the requested name, so testing for existence alone would not catch
    // this.
    std::filesystem::create_directory(dir.path() / "folder.jpg");
    EXPECT_THROW(read_jpeg_fit(dir.path() / "folder.jpg", 20), std::runtime_error);
}

}  // namespace
}  // namespace eng
