/*
 * Holds a label's string and hands it to the painter with a style built afresh on each draw, so
 * changed fields take effect at the next one.
 */
#include "engine/ui/Text.h"

namespace eng {

std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text_.find('\n', start);
        out.push_back(
            text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        // Text ending in a newline yields a last empty line, and empty text yields one empty line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void Text::draw(UiPainter& painter) {
    if (!visible || text_.empty() || color.a <= 0.0f) return;
    TextStyle style;
    style.size = font_size * ui_scale();
    style.color = color;
    style.align = align;
    style.bold = bold;
    style.wrap = wrap;
    style.line_spacing = line_spacing;
    painter.text(screen_rect(), text_, style);
}

}  // namespace eng
