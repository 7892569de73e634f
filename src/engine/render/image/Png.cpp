/*
 * Converts between an Image and PNG bytes in memory using libpng's simplified API. Both directions
 * use 8-bit RGB or RGBA with tightly packed rows, and report failure by throwing with libpng's own
 * message.
 */
#include <png.h>

#include <cstring>
#include <stdexcept>

#include "engine/render/image/Image.h"

namespace eng {

std::string encode_png(const Image& image) {
    if (image.empty()) throw std::invalid_argument("cannot encode an empty image as PNG");
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    // Only a channel count of 4 keeps alpha; any other count is written as RGB, so the pixel data
    // must then hold three bytes per pixel.
    png.format = image.channels() == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no output buffer, libpng only stores the number of bytes needed in size; the second
    // call does the writing.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.data().data(), 0, nullptr)) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + png.message);
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.data().data(), 0, nullptr)) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + png.message);
    }
    out.resize(size);
    return out;
}

Image decode_png(const std::string& bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        throw std::runtime_error(std::string("not a readable PNG: ") + png.message);
    }
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Changing the format before the read is finished makes libpng expand palette, grey or 16-bit
    // files to the layout the Image is allocated for.
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height), alpha ? 4 : 3);
    if (!png_image_finish_read(&png, nullptr, image.data().data(), 0, nullptr)) {
        png_image_free(&png);
        throw std::runtime_error(std::string("not a readable PNG: ") + png.message);
    }
    return image;
}

}  // namespace eng
