#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// The width of a run of text, in the units the caller lays out in.
using TextMeasure = std::function<float(std::string_view)>;

// The lines `text` is drawn as: a new line at every "\n", and with `wrap` a break at the
// last space that keeps a line within `width`. Only spaces break a line, so a number
// such as "-1.5" or a range such as "0..100" is never split over two; a single word wider
// than the line is cut between characters. Spaces at a break are dropped.
std::vector<std::string_view> break_text_lines(std::string_view text, float width, bool wrap,
                                               const TextMeasure& measure);

// The distance from one line's top to the next, and the height of a block of `lines`
// lines: the last line counts only its size.
float text_line_advance(float size, float line_spacing);
float text_block_height(size_t lines, float size, float line_spacing);

// Where the painter puts the top-left corner of a block of `block_height` and one line
// of `line_width` inside `r` (origin bottom-left: the returned y is the block's top).
float aligned_block_top(const Rect& r, float block_height, TextAlign align);
float aligned_line_left(const Rect& r, float line_width, TextAlign align);

// The area the lines of `text` cover when laid out in `r` with `style` (sizes in the same
// units as `r` and `measure`): what a reader sees, which may be larger than `r` when the
// text does not fit, or smaller.
Rect text_ink_rect(const Rect& r, std::string_view text, const TextStyle& style,
                   const TextMeasure& measure);

}  // namespace eng
