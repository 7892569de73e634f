#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// 8-bit pixels, rows from top to bottom, RGB (3 channels) or RGBA (4).
class Image {
  public:
    Image() = default;
    Image(int width, int height, int channels);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* pixel(int x, int y) { return &pixels_[index(x, y)]; }
    const uint8_t* pixel(int x, int y) const { return &pixels_[index(x, y)]; }
    std::vector<uint8_t>& data() { return pixels_; }
    const std::vector<uint8_t>& data() const { return pixels_; }

  private:
    size_t index(int x, int y) const {
        return (size_t(y) * size_t(width_) + size_t(x)) * channels_;
    }
    int width_ = 0;
    int height_ = 0;
    int channels_ = 4;
    std::vector<uint8_t> pixels_;
};

// Leaves the JPEG quality at the encoder's own default (75 for libjpeg).
constexpr int kDefaultJpegQuality = -1;

// Encoded bytes. RGBA images lose their alpha in JPEG.
std::string encode_png(const Image& image);
std::string encode_jpeg(const Image& image, int quality = kDefaultJpegQuality);
// Throws std::runtime_error when the data is not a readable image.
Image decode_jpeg(const std::string& bytes);
Image decode_png(const std::string& bytes);

// Write the file, replacing one that exists; throw std::runtime_error (naming the path)
// when the file cannot be written.
void write_png(const Image& image, const std::filesystem::path& path);
void write_jpeg(const Image& image, const std::filesystem::path& path,
                int quality = kDefaultJpegQuality);
// Throw std::runtime_error for a missing or unreadable file.
Image read_jpeg(const std::filesystem::path& path);
Image read_png(const std::filesystem::path& path);

}  // namespace eng
