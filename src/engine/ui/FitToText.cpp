/*
 * Sets the node's height from the wrapped height of its label, measured with the UI's text
 * metrics, and leaves the width alone.
 */
#include "engine/ui/FitToText.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMetrics.h"

namespace eng {

void FitToText::layout() {
    auto* rt = node().get_component<RectTransform>();
    if (!rt || !text) return;
    const Rect own = canvas_rect_of(node());
    const Rect label = canvas_rect_of(text->node());
    auto lines = break_text_lines(text->text(), label.width, text->wrap,
                                  TextMetrics::ui().measure(text->font_size, text->bold));
    // A closing line break shows no line.
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    const float block = text_block_height(lines.size(), text->font_size, text->line_spacing);
    // With a node 200 high and a label 150 high, 50 is kept around the text; a block of 90 then
    // makes the node 140 high.
    const float around = own.height - label.height;
    // The inner max keeps the clamp bounds in order: if max_height is below min_height, min_height
    // wins.
    rt->size.y = std::clamp(block + around, min_height, std::max(min_height, max_height));
}

}  // namespace eng
