#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace eng {

class Image;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float size = 28.0f;  // screen pixels
    Color color = Color::black();
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // break long lines at spaces to fit the width
    float line_spacing = 1.0f;
};

// A GL texture name; 0 is none.
using TextureHandle = std::uint32_t;

// What the controls draw with. Rectangles and points are screen pixels with the origin at
// the bottom-left corner, like every other screen position in the engine.
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    virtual void fill_rect(const Rect& r, Color c, float rounding) = 0;
    virtual void stroke_rect(const Rect& r, Color c, float rounding, float thickness) = 0;
    virtual void fill_circle(float cx, float cy, float radius, Color c) = 0;
    virtual void stroke_circle(float cx, float cy, float radius, Color c, float thickness) = 0;
    virtual void image(const Rect& r, TextureHandle texture, Color tint) = 0;
    // A decoded picture, its first row at the top. A painter that cannot show pictures
    // draws nothing.
    virtual void picture(const Rect& r, const std::shared_ptr<const Image>& image, Color tint,
                         float rounding) = 0;
    // Lays the text out inside `r` (explicit "\n" breaks, wrapping, alignment).
    virtual void text(const Rect& r, std::string_view text, const TextStyle& style) = 0;
    virtual float text_width(std::string_view text, float size, bool bold) = 0;
    // Limits drawing to `r` (within any outer limit) until the matching pop.
    virtual void push_clip(const Rect& r) = 0;
    virtual void pop_clip() = 0;
};

}  // namespace eng
