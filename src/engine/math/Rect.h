#pragma once

namespace eng {

// Axis-aligned rectangle; for viewports in screen fractions, for controls in pixels.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float x_max() const { return x + width; }
    constexpr float y_max() const { return y + height; }
    constexpr bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
