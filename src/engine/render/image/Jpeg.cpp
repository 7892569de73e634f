// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/render/image/Image.h"

namespace eng {

namespace {

// libjpeg reports errors by calling error_exit, which by default ends the process. We jump
// back out of the library instead; the functions that call into it hold nothing that needs
// a destructor between setjmp and the jump.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void on_error(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorJump*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void on_message(j_common_ptr) {}  // warnings (corrupt but readable data) stay quiet

// Points the library's errors at `err`. The setjmp itself has to stay in the caller: its
// frame is the one the jump returns to.
jpeg_error_mgr* jump_on_error(ErrorJump& err) {
    jpeg_error_mgr* mgr = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = on_error;
    err.mgr.output_message = on_message;
    return mgr;
}

// Returns false with `err.message` set on failure; `out`/`out_size` are malloc'd by libjpeg.
bool compress(const uint8_t* rgb, int width, int height, int channels, int quality, ErrorJump& err,
              unsigned char** out, unsigned long* out_size) {
    jpeg_compress_struct cinfo;
    cinfo.err = jump_on_error(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, out_size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
#ifdef JCS_EXTENSIONS
    cinfo.input_components = channels;
    cinfo.in_color_space = channels == 4 ? JCS_EXT_RGBA : JCS_RGB;
#else
#error "libjpeg-turbo with colour space extensions is required"
#endif
    jpeg_set_defaults(&cinfo);
    if (quality >= 0) jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t(width) * size_t(channels);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The scale, in eighths, that brings the longer side down to the smallest size that still
// reaches `fit_side`; 8 (full size) when the picture is no larger than that already.
unsigned scale_in_eighths(JDIMENSION width, JDIMENSION height, int fit_side) {
    const long long longer = std::max(width, height);
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        if ((longer * static_cast<long long>(eighths) + 7) / 8 >= fit_side) return eighths;
    }
    return 8;
}

struct DecodeOptions {
    int fit_side = 0;                    // pixels; 0 for the full size
    const JpegLimits* limits = nullptr;  // none: only the library's own
    bool refuse_damaged = false;
};

// One pass: the header is checked against the limits before the decoder allocates anything
// for the pixels, then the (scaled) picture goes into `out`. `out` belongs to the caller, so
// a jump out of the library unwinds nothing here that has a destructor. Returns false with
// `err.message` set.
bool decompress(const unsigned char* data, size_t size, const DecodeOptions& options,
                ErrorJump& err, Image& out) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jump_on_error(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    const JpegLimits* limits = options.limits;
    if (limits) cinfo.mem->max_memory_to_use = limits->max_work_memory;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    const JDIMENSION width = cinfo.image_width;
    const JDIMENSION height = cinfo.image_height;
    if (limits && (width > JDIMENSION(limits->max_side) || height > JDIMENSION(limits->max_side) ||
                   std::int64_t(width) * std::int64_t(height) > limits->max_pixels)) {
        std::snprintf(err.message, sizeof err.message, "the picture is too large (%ux%u)",
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    if (options.fit_side > 0) {
        cinfo.scale_num = scale_in_eighths(width, height, options.fit_side);
        cinfo.scale_denom = 8;
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        std::snprintf(err.message, sizeof err.message, "unexpected colour channels");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out = Image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), 3);
    const size_t stride = size_t(cinfo.output_width) * 3;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data().data() + size_t(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // Warnings mean the library filled in what it could not read (a file cut short, damaged
    // data): for a picture shown small, a half-grey one is worse than none.
    const bool damaged = cinfo.err->num_warnings > 0;
    jpeg_destroy_decompress(&cinfo);
    if (damaged && options.refuse_damaged) {
        std::snprintf(err.message, sizeof err.message, "the picture data is damaged");
        return false;
    }
    return true;
}

Image decode(const std::string& bytes, const DecodeOptions& options) {
    ErrorJump err{};
    Image image;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!decompress(data, bytes.size(), options, err, image)) {
        throw std::runtime_error(std::string("not a readable JPEG: ") + err.message);
    }
    return image;
}

}  // namespace

std::string encode_jpeg(const Image& image, int quality) {
    if (image.empty()) throw std::invalid_argument("cannot encode an empty image as JPEG");
    ErrorJump err{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = compress(image.data().data(), image.width(), image.height(), image.channels(),
                             quality, err, &out, &size);
    std::string bytes;
    if (ok) bytes.assign(reinterpret_cast<const char*>(out), size);
    std::free(out);
    if (!ok) throw std::runtime_error(std::string("JPEG encoding failed: ") + err.message);
    return bytes;
}

Image decode_jpeg(const std::string& bytes) {
    return decode(bytes, {});
}

Image decode_jpeg_fit(const std::string& bytes, int fit_side, const JpegLimits& limits) {
    return decode(bytes, {fit_side, &limits, true});
}

}  // namespace eng
