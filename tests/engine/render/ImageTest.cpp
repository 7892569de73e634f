/*
 * Checks that images come back from their files: PNG byte for byte, JPEG at the same size with
 * close colours. It also checks that writing replaces an older file and that bad paths, data and
 * sizes throw. Pictures are small gradients made in memory, and files go to a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/TempDir.h"
#include "engine/render/image/Image.h"

namespace eng {
namespace {

// Red follows x and green follows y, so swapped axes or shifted rows would show. Needs at least 3
// channels, since three are always written.
Image gradient(int w, int h, int channels) {
    Image img(w, h, channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            // The last column gets exactly 255; the maximum keeps a picture one pixel wide from
            // dividing by zero.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(w - 1, 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(h - 1, 1));
            p[2] = 128;
            if (channels == 4) p[3] = static_cast<uint8_t>(200 - x);
        }
    }
    return img;
}

TEST(Image, PngKeepsEveryPixelWithAndWithoutAlpha) {
    test::TempDir dir;
    for (int channels : {3, 4}) {
        // With 3 channels a row is 51 bytes, not a multiple of 4, so padding between rows would be
        // noticed.
        const Image img = gradient(17, 9, channels);
        const auto path = dir.path() / ("g" + std::to_string(channels) + ".png");
        write_png(img, path);
        const Image back = read_png(path);
        EXPECT_EQ(back.width(), 17);
        EXPECT_EQ(back.height(), 9);
        EXPECT_EQ(back.channels(), channels);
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
    write_png(gradient(4, 4, 3), path);
    EXPECT_EQ(read_png(path).width(), 4);
    // Far below the 100000 bytes written first, so none of the old content trails behind the
    // picture.
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
}

TEST(Image, FileAndDataErrorsAreThrown) {
    test::TempDir dir;
    const Image img = gradient(4, 4, 3);
    EXPECT_THROW(write_png(img, dir.path() / "missing" / "a.png"), std::runtime_error);
    EXPECT_THROW(write_jpeg(img, dir.path() / "missing" / "a.jpg"), std::runtime_error);
    EXPECT_THROW(read_jpeg(dir.path() / "none.jpg"), std::runtime_error);
    EXPECT_THROW(decode_jpeg("not a jpeg at all"), std::runtime_error);
    EXPECT_THROW(decode_png("not a png at all"), std::runtime_error);
    const std::string jpeg = encode_jpeg(img);
    // Unlike the plain text above, this begins as a real JPEG and then breaks off.
    EXPECT_THROW(decode_jpeg(jpeg.substr(0, 20)), std::runtime_error);
    // A picture without pixels counts as a wrong argument, a different exception type from the
    // file and data errors.
    EXPECT_THROW(encode_png(Image(0, 0, 3)), std::invalid_argument);
}

}  // namespace
}  // namespace eng
