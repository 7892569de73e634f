#pragma once

#include <chrono>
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

// What a JPEG from outside may cost before it is refused. The stored size is checked from
// the header before any pixel is decoded; the decoder's working memory (whole-picture
// buffers of progressive files) is capped as well, as is the size of the file. A
// progressive file is a series of scans, each a pass over the picture, so a small file
// can ask for minutes of work: the scans are counted, and the decoding stops once it has
// cost more processor time than allowed, so that every picture is shown or refused soon.
struct JpegLimits {
    int max_side = 8192;                            // pixels, either side of the stored picture
    std::int64_t max_pixels = 25'000'000;           // pixels, width x height of the stored picture
    long max_work_memory = 64L << 20;               // bytes
    std::uintmax_t max_file_size = 32u << 20;       // bytes
    int max_scans = 100;                            // encoders write about ten
    std::chrono::milliseconds max_decode_time{80};  // of this thread's processor time
};

// Decodes a picture for showing at a small size: the decoder scales it down in steps of an
// eighth to the smallest size whose longer side still reaches `fit_side` pixels (pictures
// smaller than that keep their size). RGB. Stricter than decode_jpeg: a file the library
// can only partly read (cut short, damaged data) is refused too, as is one beyond `limits`.
// Throws std::runtime_error.
Image decode_jpeg_fit(const std::string& bytes, int fit_side, const JpegLimits& limits = {});
// The same from a file; a missing, unreadable or oversized file throws std::runtime_error.
Image read_jpeg_fit(const std::filesystem::path& path, int fit_side, const JpegLimits& limits = {});

// Write the file, replacing one that exists; throw std::runtime_error (naming the path)
// when the file cannot be written.
void write_png(const Image& image, const std::filesystem::path& path);
void write_jpeg(const Image& image, const std::filesystem::path& path,
                int quality = kDefaultJpegQuality);
// Throw std::runtime_error for a missing or unreadable file.
Image read_jpeg(const std::filesystem::path& path);
Image read_png(const std::filesystem::path& path);

}  // namespace eng
