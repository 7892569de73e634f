#include "engine/ui/UiImage.h"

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
        // A few widening layers fake a blurred shadow cast slightly downwards.
        const float s = shadow * k;
        constexpr int kLayers = 4;
        for (int i = kLayers; i >= 1; --i) {
            const float grow = s * static_cast<float>(i) / kLayers;
            const Rect sr{r.x - grow, r.y - grow - s * 0.5f, r.width + 2 * grow,
                          r.height + 2 * grow};
            painter.fill_rect(sr, Color{0, 0, 0, 0.10f * c.a}, radius + grow);
        }
    }
    if (texture != 0) {
        painter.image(r, texture, c);
    } else if (c.a > 0.0f) {
        painter.fill_rect(r, c, radius);
    }
    if (border_width > 0.0f && border_color.a > 0.0f) {
        painter.stroke_rect(r, border_color, radius, border_width * k);
    }
}

}  // namespace eng
