#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/TextLayout.h"

namespace eng {

// How wide text comes out in the faces the UI draws with, without drawing it: layouts use
// it to fit a panel to its text, the same in headless runs as on screen. Sizes are a
// line's height in any unit; widths come back in that unit.
class TextMetrics {
  public:
    // The regular and the bold face of UiRenderer, read on first use. Without the font
    // files every character counts as 0.6 of the size.
    static const TextMetrics& ui();

    TextMetrics(const char* regular_path, const char* bold_path);
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    float width(std::string_view utf8, float size, bool bold) const;
    TextMeasure measure(float size, bool bold) const;

  private:
    struct Face;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
};

}  // namespace eng
