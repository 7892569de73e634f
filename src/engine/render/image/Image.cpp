#include "engine/render/image/Image.h"

#include <stdexcept>

#include "engine/platform/DataFolder.h"

namespace eng {

Image::Image(int width, int height, int channels)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), channels_(channels) {
    if (channels != 3 && channels != 4) throw std::invalid_argument("image needs 3 or 4 channels");
    pixels_.assign(size_t(width_) * size_t(height_) * size_t(channels_), 0);
}

void write_png(const Image& image, const std::filesystem::path& path) {
    write_file_atomically(path, encode_png(image));
}

void write_jpeg(const Image& image, const std::filesystem::path& path, int quality) {
    write_file_atomically(path, encode_jpeg(image, quality));
}

// A picture's place may hold anything a player's files can be; read_file refuses what is
// not a file without waiting on it, and a file larger than `max_bytes` before reading it.
static std::string read_whole(const std::filesystem::path& path,
                              std::uintmax_t max_bytes = kAnySize) {
    std::string bytes;
    const ReadResult read = read_file(path, bytes, max_bytes);
    if (read.status == ReadStatus::TooLarge) {
        throw std::runtime_error("file too large: " + path.string());
    }
    if (!read) throw std::runtime_error("cannot read " + path.string() + ": " + read.reason);
    return bytes;
}

Image read_jpeg(const std::filesystem::path& path) {
    return decode_jpeg(read_whole(path));
}
Image read_jpeg_fit(const std::filesystem::path& path, int fit_side, const JpegLimits& limits) {
    // A file far larger than any picture within the limits is refused before it is read.
    return decode_jpeg_fit(read_whole(path, limits.max_file_size), fit_side, limits);
}
Image read_png(const std::filesystem::path& path) {
    return decode_png(read_whole(path));
}

}  // namespace eng
