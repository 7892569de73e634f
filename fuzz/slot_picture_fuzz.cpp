// A slot's picture, a JPEG file in the data folder that anything may have written.
//
// Properties: only std::runtime_error is thrown; an accepted picture is within the limits,
// holds exactly its pixels, and has the size the eighth-step scaling promises: the
// smallest eighth of the full picture whose longer side reaches the fit.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "engine/render/image/Image.h"

namespace {

constexpr int kFit = 64;  // pixels

// Small limits keep every run quick; the checks do not depend on their values.
eng::JpegLimits limits() {
    eng::JpegLimits l;
    l.max_side = 1024;
    l.max_pixels = 1 << 20;
    l.max_work_memory = 16L << 20;
    return l;
}

std::string size_text(const eng::Image& img) {
    return std::to_string(img.width()) + "x" + std::to_string(img.height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::Image fitted;
    try {
        fitted = eng::decode_jpeg_fit(bytes, kFit, limits());
    } catch (const std::runtime_error&) {
        return 0;
    }
    FUZZ_CHECK(fitted.width() > 0 && fitted.height() > 0, size_text(fitted));
    FUZZ_CHECK(fitted.channels() == 3, size_text(fitted));
    FUZZ_CHECK(fitted.data().size() == size_t(fitted.width()) * size_t(fitted.height()) * 3,
               size_text(fitted));
    FUZZ_CHECK(fitted.width() <= limits().max_side && fitted.height() <= limits().max_side,
               size_text(fitted));

    // A fit as large as the limit gives the full picture, from which the scaled size follows.
    eng::Image full;
    try {
        full = eng::decode_jpeg_fit(bytes, limits().max_side, limits());
    } catch (const std::runtime_error&) {
        return 0;  // the full-size decoder needs more memory than the scaled one may
    }
    const long longer = std::max(full.width(), full.height());
    long eighths = 1;
    while (eighths < 8 && (longer * eighths + 7) / 8 < kFit) ++eighths;
    const long want_w = (full.width() * eighths + 7) / 8;
    const long want_h = (full.height() * eighths + 7) / 8;
    FUZZ_CHECK(fitted.width() == want_w && fitted.height() == want_h,
               "full " + size_text(full) + ", fitted " + size_text(fitted) + ", expected " +
                   std::to_string(want_w) + "x" + std::to_string(want_h));
    return 0;
}
