/*
 * Builds a timeline of input as a queue of frames, each a list of events, and hands them out from
 * the front. The gesture helpers all end in frame, which appends one entry and returns the
 * timeline, so calls can be chained. A gesture of several steps therefore takes several engine
 * frames to play.
 */
#include "engine/input/ScriptedInput.h"

namespace eng {

ScriptedInput& ScriptedInput::frame(std::vector<InputEvent> events) {
    frames_.push_back(std::move(events));
    return *this;
}

ScriptedInput& ScriptedInput::wait(int frames) {
    // An empty frame still uses up one engine frame when played. A count of zero or less adds
    // nothing.
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

ScriptedInput& ScriptedInput::press(float x, float y, int button) {
    return frame({InputEvent::mouse_move({x, y, 0}), InputEvent::mouse_down({x, y, 0}, button)});
}

ScriptedInput& ScriptedInput::move(float x, float y) {
    return frame({InputEvent::mouse_move({x, y, 0})});
}

ScriptedInput& ScriptedInput::release(float x, float y, int button) {
    return frame({InputEvent::mouse_move({x, y, 0}), InputEvent::mouse_up({x, y, 0}, button)});
}

ScriptedInput& ScriptedInput::tap(float x, float y) {
    return press(x, y).release(x, y);
}

ScriptedInput& ScriptedInput::drag(float x1, float y1, float x2, float y2, int frames, int button) {
    press(x1, y1, button);
    // At least one move is made, which also keeps the division below from dividing by zero. With 4
    // frames from x 0 to 100 the moves go to 25, 50, 75 and 100, and with press and release the
    // drag takes 6 frames.
    const int steps = frames < 1 ? 1 : frames;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    return release(x2, y2, button);
}

ScriptedInput& ScriptedInput::wheel(float x, float y, float steps) {
    return frame({InputEvent::mouse_move({x, y, 0}), InputEvent::wheel_turn(steps)});
}

ScriptedInput& ScriptedInput::touch_begin(int finger, float x, float y) {
    return frame({InputEvent::finger_down(finger, {x, y, 0})});
}

ScriptedInput& ScriptedInput::touch_move(int finger, float x, float y) {
    return frame({InputEvent::finger_move(finger, {x, y, 0})});
}

ScriptedInput& ScriptedInput::touch_end(int finger, float x, float y) {
    return frame({InputEvent::finger_up(finger, {x, y, 0})});
}

ScriptedInput& ScriptedInput::touch_cancel(int finger, float x, float y) {
    return frame({InputEvent::finger_cancel(finger, {x, y, 0})});
}

ScriptedInput& ScriptedInput::key(Key key) {
    frame({InputEvent::key_down(key)});
    return frame({InputEvent::key_up(key)});
}

ScriptedInput& ScriptedInput::chord(const std::vector<Key>& keys) {
    std::vector<InputEvent> down;
    std::vector<InputEvent> up;
    for (Key k : keys) down.push_back(InputEvent::key_down(k));
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) up.push_back(InputEvent::key_up(*it));
    frame(std::move(down));
    return frame(std::move(up));
}

// Adds text only, with no key events, so the key states stay as they are.
ScriptedInput& ScriptedInput::type(std::string text) {
    return frame({InputEvent::typed(std::move(text))});
}

std::vector<InputEvent> ScriptedInput::take_frame() {
    // A finished timeline gives the same empty list as a waiting frame; done tells them apart.
    if (frames_.empty()) return {};
    auto events = std::move(frames_.front());
    frames_.pop_front();
    return events;
}

}  // namespace eng
