#include "engine/ui/UiImage.h"

#include <algorithm>

namespace eng {

Color UiImage::shown_color() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void UiImage::draw(UiPainter& painter) {
    if (!visible) return;
    const Rect r = screen_rect();
    const float k = ui_scale();
    const float radius = corner_radius * k;
    const Color c = shown_color();
    if (shadow > 0.0f && c.a > 0.0f) {
        // Thin widening layers of faint black add up to a shadow that fades outwards; it is
        // cast a little downwards, as from a light above the screen.
        const float s = shadow * k;
        const int layers = std::max(4, static_cast<int>(s / 1.5f));
        const Color layer{0, 0, 0, 0.22f * c.a / static_cast<float>(layers)};
        for (int i = layers; i >= 1; --i) {
            const float grow = s * static_cast<float>(i) / static_cast<float>(layers);
            const Rect sr{r.x - grow, r.y - grow - s * 0.35f, r.width + 2 * grow,
                          r.height + 2 * grow};
            painter.fill_rect(sr, layer, radius + grow);
        }
    }
    if (picture) {
        painter.picture(r, picture, c, radius);
    } else if (texture != 0) {
        painter.image(r, texture, c);
    } else if (c.a > 0.0f) {
        painter.fill_rect(r, c, radius);
    }
    if (border_width > 0.0f && border_color.a > 0.0f) {
        painter.stroke_rect(r, border_color, radius, border_width * k);
    }
}

}  // namespace eng
