#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A horizontal slider. The value is kept in min..max (and to whole numbers when asked);
// a press jumps to the pointer and a drag follows it. Every change reports the new value,
// whether made by the pointer or by code; a value set to what it already is reports nothing.
class Slider : public Selectable {
  public:
    UiEvent<float> value_changed;

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_numbers_; }
    // Changing the range or the rounding re-clamps the value (and reports if it moved).
    void set_range(float min_value, float max_value);
    void set_whole_numbers(bool whole);

    float value() const { return value_; }
    void set_value(float v);
    void set_value_without_notify(float v);
    // 0 at min, 1 at max.
    float normalized_value() const;
    void set_normalized_value(float t);

    // Look, in canvas units.
    Color track_color = Color::rgb8(206, 212, 218);
    Color fill_color = Color::rgb8(13, 110, 253);
    Color handle_color = Color::white();
    Color handle_border = Color::rgb8(13, 110, 253);
    float track_height = 10.0f;
    float handle_radius = 16.0f;

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void draw(UiPainter& painter) override;

  private:
    float clamp_value(float v) const;
    void set(float v, bool notify);
    void follow_pointer(const PointerEvent& e);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_numbers_ = false;
    float value_ = 0.0f;
};

}  // namespace eng
