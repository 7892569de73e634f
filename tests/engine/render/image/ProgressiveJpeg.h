#pragma once

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {

// A progressive JPEG of a soft gradient, as libjpeg's standard progression writes it (ten
// scans), with one of its AC scans then repeated `extra_scans` more times. Every scan is a
// pass over the whole picture, so a file of a few hundred kilobytes can ask the decoder for
// minutes of work; a repeated scan is also damaged data (it refines what is already there).
inline std::string progressive_jpeg(int width, int height, int extra_scans = 0) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);  // a fixture's own input: errors would be this file's
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = static_cast<JSAMPLE>(x * 255 / width);
            row[size_t(x) * 3 + 1] =
                static_cast<JSAMPLE>(cinfo.next_scanline * 255 / cinfo.image_height);
            row[size_t(x) * 3 + 2] = 128;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    if (extra_scans == 0) return bytes;

    // The last scan that starts an AC band (Ss > 0, Ah = 0): from its SOS marker to the next
    // marker that is not a stuffed byte or a restart.
    const auto u8 = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t begin = std::string::npos;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (u8(i) != 0xFF || u8(i + 1) != 0xDA) continue;
        const size_t components = u8(i + 4);
        const size_t spectral = i + 5 + 2 * components;
        if (u8(spectral) > 0 && (u8(spectral + 2) >> 4) == 0) begin = i;
    }
    if (begin == std::string::npos) throw std::logic_error("no AC scan to repeat");
    size_t end = begin + 2 + (size_t(u8(begin + 2)) << 8 | u8(begin + 3));
    while (end + 1 < bytes.size() &&
           !(u8(end) == 0xFF && u8(end + 1) != 0x00 && (u8(end + 1) & 0xF8) != 0xD0)) {
        ++end;
    }
    const std::string scan = bytes.substr(begin, end - begin);
    std::string repeated;
    repeated.reserve(scan.size() * static_cast<size_t>(extra_scans));
    for (int i = 0; i < extra_scans; ++i) repeated += scan;
    bytes.insert(end, repeated);
    return bytes;
}

}  // namespace eng::test
