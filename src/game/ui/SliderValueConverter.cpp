/*
 * Maps values to slider positions and back: set divides the distance from min by step, and get
 * reverses it. The buttons move only the slider; the label follows when update or update_diff is
 * next called.
 */
#include "game/ui/SliderValueConverter.h"

#include "engine/math/NumberText.h"
#include "engine/math/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

SliderValueConverter::SliderValueConverter(eng::Slider* _slider_obj, eng::Text* _text_obj,
                                           float _min, float _max, float _step, float initial)
    : slider_obj(_slider_obj), text_obj(_text_obj), min(_min), step(_step), prev(initial) {
    // With -90 to 90 in steps of 5 the slider runs from 0 to 36, and the value 0 sits at 18.
    slider_obj->set_range(0.0f, (_max - _min) / _step);
    set(initial);
    display(initial);
}

void SliderValueConverter::setIncrementButton(eng::Button* btninc, eng::Button* btndec) {
    if (btninc) btninc->clicked.add_listener([this] { inc(); });
    if (btndec) btndec->clicked.add_listener([this] { dec(); });
}

void SliderValueConverter::set(float v) {
    slider_obj->set_value((v - min) / step);
}

float SliderValueConverter::get() const {
    const float value = min + slider_obj->value() * step;
    return eng::round2(value);
}

void SliderValueConverter::display(float v) {
    // A signed zero (a reversed turn set to 0) reads as the 0 the slider shows.
    if (v == 0.0f) v = 0.0f;
    if (text_obj) text_obj->set_text(eng::format_general(v));
}

float SliderValueConverter::update() {
    const float v = get();
    display(v);
    return v;
}

// The change since the last call, or since initial on the first one; update leaves prev alone, so
// calling it in between loses nothing.
float SliderValueConverter::update_diff() {
    const float v = get();
    display(v);
    const float diff = v - prev;
    prev = v;
    return diff;
}

void SliderValueConverter::inc() {
    slider_obj->set_value(slider_obj->value() + 1.0f);
}
void SliderValueConverter::dec() {
    slider_obj->set_value(slider_obj->value() - 1.0f);
}

}  // namespace game
