/*
 * Funnels changes to the value through set(), which clamps, drops repeats and notifies if asked.
 * Pointer input becomes a fraction of the track in follow_pointer() and then takes the same path
 * as set_value(). draw() uses the same inset at both ends, so the handle's centre sits under the
 * pointer that placed it, except where whole numbers move it to the nearest step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiPainter.h"

namespace eng {

void Slider::set_range(float min_value, float max_value) {
    min_ = min_value;
    max_ = max_value;
    set(value_, true);
}

void Slider::set_whole_numbers(bool whole) {
    whole_numbers_ = whole;
    set(value_, true);
}

float Slider::clamp_value(float v) const {
    // std::clamp needs its bounds in order, so a range given backwards is sorted here. The
    // normalized functions keep the given direction, with 0 at min_.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    float c = std::clamp(v, lo, hi);
    // Halves go to the even number, as the rest of the game rounds.
    if (whole_numbers_) c = std::nearbyint(c);
    return c;
}

void Slider::set_value(float v) {
    set(v, true);
}
void Slider::set_value_without_notify(float v) {
    set(v, false);
}

void Slider::set(float v, bool notify) {
    const float c = clamp_value(v);
    // Compared after clamping: pushing past the end of the range again reports nothing.
    if (c == value_) return;
    // Stored before the event goes out, so a listener calling value() reads the new value.
    value_ = c;
    if (notify) value_changed.invoke(engine(), value_);
}

float Slider::normalized_value() const {
    // An empty range would divide by zero below.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) {
    set_value(min_ + (max_ - min_) * t);
}

void Slider::follow_pointer(const PointerEvent& e) {
    if (!interactable()) return;
    const Rect r = screen_rect();
    const float inset = handle_radius * ui_scale();
    // The handle's centre travels between points one radius in from each end. At scale 1, a slider
    // 232 wide with radius 16 has 200 usable, so a press 66 from the left edge gives 0.25.
    const float usable = r.width - 2.0f * inset;
    if (usable <= 0.0f) return;
    set_normalized_value(std::clamp((e.position.x - r.x - inset) / usable, 0.0f, 1.0f));
}

void Slider::on_pointer_down(const PointerEvent& e) {
    // The base call marks the slider pressed before the value moves, so listeners to the change
    // already see is_pressed().
    Selectable::on_pointer_down(e);
    follow_pointer(e);
}

void Slider::on_drag(const PointerEvent& e) {
    follow_pointer(e);
}

void Slider::draw(UiPainter& painter) {
    const Rect r = screen_rect();
    const float k = ui_scale();
    const float hr = handle_radius * k;
    const float th = track_height * k;
    const float cy = r.y + r.height * 0.5f;
    const float x0 = r.x + hr;
    const float x1 = r.x + r.width - hr;
    const float hx = x0 + (x1 - x0) * normalized_value();
    const float dim = interactable() ? 1.0f : 0.5f;
    auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * dim}; };

    painter.fill_rect({x0, cy - th * 0.5f, x1 - x0, th}, faded(track_color), th * 0.5f);
    painter.fill_rect({x0, cy - th * 0.5f, hx - x0, th}, faded(fill_color), th * 0.5f);
    const float grow = is_pressed() ? 1.12f : (is_hovered() ? 1.06f : 1.0f);
    // The shadow goes first, one canvas unit lower and larger than the handle, so that its rim
    // shows beneath it.
    painter.fill_circle(hx, cy - k, hr * grow + k, Color{0, 0, 0, 0.15f * dim});
    painter.fill_circle(hx, cy, hr * grow, faded(handle_color));
    painter.stroke_circle(hx, cy, hr * grow, faded(handle_border), 3.0f * k);
}

}  // namespace eng
