#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// A text label. "\n" starts a new line; long lines wrap at spaces unless `wrap` is off.
// The size is in canvas units. Labels let the pointer through unless told otherwise.
class Text : public UiElement {
  public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    // The lines as written (before any wrapping).
    std::vector<std::string> lines() const;

    float font_size = 28.0f;
    Color color = Color::rgb8(33, 37, 41);
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    float line_spacing = 1.0f;
    bool raycast_target = false;
    bool visible = true;

    bool is_raycast_target() const override { return raycast_target && visible; }
    void draw(UiPainter& painter) override;

  private:
    std::string text_;
};

}  // namespace eng
