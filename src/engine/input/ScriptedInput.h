#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

// A timeline of input for tests and input scripts. Every call appends frames; the input
// service plays one frame of it per engine frame, before any component runs. A press and
// its release always land in different frames, as they would from a real finger.
class ScriptedInput {
  public:
    // One frame in which all of `events` happen.
    ScriptedInput& frame(std::vector<InputEvent> events);
    ScriptedInput& wait(int frames);

    // Mouse; button 0 is the left one, 1 the right, 2 the middle. Coordinates are screen
    // pixels, origin bottom-left.
    ScriptedInput& press(float x, float y, int button = 0);
    ScriptedInput& move(float x, float y);
    ScriptedInput& release(float x, float y, int button = 0);
    // Press, then release in the next frame.
    ScriptedInput& tap(float x, float y);
    // Press at the start, `frames` evenly spaced moves that end at the end point, release.
    ScriptedInput& drag(float x1, float y1, float x2, float y2, int frames, int button = 0);
    // Moves the pointer there and turns the wheel by `steps` (positive away from the user).
    ScriptedInput& wheel(float x, float y, float steps);

    ScriptedInput& touch_begin(int finger, float x, float y);
    ScriptedInput& touch_move(int finger, float x, float y);
    ScriptedInput& touch_end(int finger, float x, float y);
    ScriptedInput& touch_cancel(int finger, float x, float y);

    // Key down, then key up in the next frame.
    ScriptedInput& key(Key key);
    // The keys go down together in one frame (modifiers first, as listed) and up together,
    // in the opposite order, in the next: {Key::Ctrl, Key::Z} is Ctrl+Z.
    ScriptedInput& chord(const std::vector<Key>& keys);
    ScriptedInput& type(std::string text);

    bool done() const { return frames_.empty(); }
    size_t frames_left() const { return frames_.size(); }
    void clear() { frames_.clear(); }
    // The events of the next frame, removed from the timeline.
    std::vector<InputEvent> take_frame();

  private:
    std::deque<std::vector<InputEvent>> frames_;
};

}  // namespace eng
