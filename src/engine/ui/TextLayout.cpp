/*
 * Breaks text into lines and places them in a rectangle, with no drawing of its own: widths come
 * from the caller's `measure`. break_text_lines() splits at newlines and hands paragraphs that are
 * too wide to wrap_paragraph(), while the height and alignment helpers place the block.
 * text_ink_rect() combines them all to find the area covered. The lines are views into the
 * caller's text, which must outlive them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
bool is_space(char c) {
    return c == ' ' || c == '\t';
}

// UTF-8 bytes after a character's first have the form 10xxxxxx; cutting before one would split the
// character.
bool is_utf8_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The end of the longest start of `word` that fits in `width`, at a character boundary;
// at least one character.
size_t fitting_prefix(std::string_view word, float width, const TextMeasure& measure) {
    size_t fit = 0;
    for (size_t i = 1; i <= word.size(); ++i) {
        if (i < word.size() && is_utf8_continuation(word[i])) continue;
        // The first character is taken even if it is too wide. Otherwise the cut would be 0 and
        // wrap_paragraph() would loop forever.
        if (fit > 0 && measure(word.substr(0, i)) > width) break;
        fit = i;
    }
    return fit;
}

size_t skip_spaces(std::string_view s, size_t i) {
    while (i < s.size() && is_space(s[i])) ++i;
    return i;
}

size_t word_end(std::string_view s, size_t i) {
    while (i < s.size() && !is_space(s[i])) ++i;
    return i;
}

void wrap_paragraph(std::string_view para, float width, const TextMeasure& measure,
                    std::vector<std::string_view>& out) {
    size_t start = skip_spaces(para, 0);
    // A paragraph of nothing but spaces still takes up a line.
    if (start == para.size()) out.push_back(para.substr(0, 0));
    while (start < para.size()) {
        size_t end = word_end(para, start);
        if (measure(para.substr(start, end - start)) > width) {
            // One word alone is too wide: cut it, and go on with the rest of it.
            const size_t cut = fitting_prefix(para.substr(start, end - start), width, measure);
            out.push_back(para.substr(start, cut));
            start += cut;
            // The rest of the word is treated as a new start, so following words may join its last
            // piece on one line.
            continue;
        }
        // `end` stays at the last word that fitted. At one unit per character and width 10, "aaa
        // bbb ccccc" accepts "aaa bbb" (7), refuses all 13, and goes on from "ccccc".
        for (size_t next = skip_spaces(para, end); next < para.size();) {
            const size_t e = word_end(para, next);
            // The whole run is measured from its start, so the spaces between words count as
            // written.
            if (measure(para.substr(start, e - start)) > width) break;
            end = e;
            next = skip_spaces(para, e);
        }
        out.push_back(para.substr(start, end - start));
        start = skip_spaces(para, end);
    }
}
}  // namespace

std::vector<std::string_view> break_text_lines(std::string_view text, float width, bool wrap,
                                               const TextMeasure& measure) {
    std::vector<std::string_view> lines;
    size_t p = 0;
    while (true) {
        const size_t nl = text.find('\n', p);
        const std::string_view para =
            text.substr(p, nl == std::string_view::npos ? std::string_view::npos : nl - p);
        // A paragraph that fits keeps its leading and trailing spaces. A width of zero or less
        // turns wrapping off instead of cutting the text into single characters.
        if (!wrap || width <= 0 || measure(para) <= width) {
            lines.push_back(para);
        } else {
            wrap_paragraph(para, width, measure, lines);
        }
        if (nl == std::string_view::npos) break;
        p = nl + 1;
    }
    return lines;
}

float text_line_advance(float size, float line_spacing) {
    return size * 1.22f * line_spacing;
}

float text_block_height(size_t lines, float size, float line_spacing) {
    if (lines == 0) return 0.0f;
    // Three lines of size 10 at spacing 1 take 2 * 12.2 + 10 = 34.4.
    return text_line_advance(size, line_spacing) * static_cast<float>(lines - 1) + size;
}

float aligned_block_top(const Rect& r, float block_height, TextAlign align) {
    switch (align) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            // Half the spare height goes above: a block of 40 in a height of 100 has its top at 70
            // and its bottom at 30. A block that is too tall sticks out equally at both ends.
            return r.y_max() - (r.height - block_height) * 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return r.y + block_height;
        default:
            return r.y_max();
    }
}

float aligned_line_left(const Rect& r, float line_width, TextAlign align) {
    switch (align) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return r.x + (r.width - line_width) * 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return r.x_max() - line_width;
        default:
            return r.x;
    }
}

Rect text_ink_rect(const Rect& r, std::string_view text, const TextStyle& style,
                   const TextMeasure& measure) {
    const auto lines = break_text_lines(text, r.width, style.wrap, measure);
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    size_t shown = 0;  // lines down to the last one with something on it
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = measure(lines[i]);
        if (w <= 0.0f) continue;
        const float x = aligned_line_left(r, w, style.align);
        left = std::min(left, x);
        right = std::max(right, x + w);
        // Storing the index, not a count, keeps blank lines between visible ones in the height.
        shown = i + 1;
    }
    // The limits are still crossed when no line had any width, which gives an empty area at the
    // corner of `r`.
    if (left > right) return {r.x, r.y, 0.0f, 0.0f};
    // Placed as the painter places the whole block, empty closing lines included.
    const float top = aligned_block_top(
        r, text_block_height(lines.size(), style.size, style.line_spacing), style.align);
    // For "a" followed by two newlines, the block is three lines high but the ink covers just the
    // first, hanging from the same top.
    const float ink = text_block_height(shown, style.size, style.line_spacing);
    return {left, top - ink, right - left, ink};
}

}  // namespace eng
