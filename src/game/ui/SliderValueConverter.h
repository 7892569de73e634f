#pragma once

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

namespace game {

// Puts a value range with a fixed step on a slider whose positions are whole step counts,
// shows the value in a label, and can wire a +/- button pair. Values come out rounded to
// hundredths. The converter must live as long as the buttons it wired (the panel that
// owns both keeps it).
class SliderValueConverter {
  public:
    SliderValueConverter(eng::Slider* _slider_obj, eng::Text* _text_obj, float _min, float _max,
                         float _step, float initial);

    void setIncrementButton(eng::Button* btninc, eng::Button* btndec);
    void set(float v);
    float get() const;
    void display(float v);
    float update();
    float update_diff();
    void inc();
    void dec();

    eng::Slider* slider_obj;
    eng::Text* text_obj;
    float min;
    float step;
    float prev;
};

}  // namespace game
