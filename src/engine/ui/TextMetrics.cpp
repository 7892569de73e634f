#include "engine/ui/TextMetrics.h"

#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/ui/UiRenderer.h"

namespace eng {

struct TextMetrics::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unit_scale = 0.0f;  // font units to a line height of 1
    // Advances of the first 128 code points at a line height of 1, looked up once so that
    // measuring changes nothing (the faces are shared by every thread).
    std::array<float, 128> ascii{};

    explicit Face(const char* path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty() ||
            !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
            data.clear();
            return;
        }
        unit_scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
        for (std::uint32_t cp = 0; cp < ascii.size(); ++cp) ascii[cp] = look_up(cp);
    }
    bool ok() const { return !data.empty(); }

    float advance(std::uint32_t cp) const { return cp < ascii.size() ? ascii[cp] : look_up(cp); }
    float look_up(std::uint32_t cp) const {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
        return static_cast<float>(advance) * unit_scale;
    }
};

namespace {
// The next code point of `s` from `i`, moving `i` past it; a stray byte counts as itself.
std::uint32_t next_code_point(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (i + static_cast<size_t>(extra) >= s.size()) extra = 0;
    std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    ++i;
    for (int k = 0; k < extra; ++k) cp = (cp << 6) | (byte(i++) & 0x3Fu);
    return cp;
}
}  // namespace

const TextMetrics& TextMetrics::ui() {
    static const TextMetrics metrics(UiRenderer::kFontPath, UiRenderer::kBoldFontPath);
    return metrics;
}

TextMetrics::TextMetrics(const char* regular_path, const char* bold_path)
    : regular_(std::make_unique<Face>(regular_path)), bold_(std::make_unique<Face>(bold_path)) {}

TextMetrics::~TextMetrics() = default;

float TextMetrics::width(std::string_view utf8, float size, bool bold) const {
    const Face& face = bold && bold_->ok() ? *bold_ : *regular_;
    float w = 0.0f;
    size_t i = 0;
    while (i < utf8.size()) {
        const std::uint32_t cp = next_code_point(utf8, i);
        w += face.ok() ? face.advance(cp) : 0.6f;
    }
    return w * size;
}

TextMeasure TextMetrics::measure(float size, bool bold) const {
    return [this, size, bold](std::string_view text) { return width(text, size, bold); };
}

}  // namespace eng
