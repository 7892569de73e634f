#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace eng {

class Input;

// Turns SDL's window events into input events: window coordinates (origin top-left) into
// screen pixels with y up, SDL's 64-bit finger ids into small ids (the lowest free one, as
// a phone numbers its pointers), the Back and Escape keys into Key::Escape.
class SdlInput {
  public:
    explicit SdlInput(Input& input) : input_(input) {}
    // Returns true when the event was an input event.
    bool handle(const SDL_Event& event);
    // Pixels per window coordinate (high-DPI screens have more than one).
    void set_pixel_scale(float scale) { pixel_scale_ = scale > 0 ? scale : 1.0f; }

  private:
    int finger_id(std::int64_t sdl_finger, bool create);
    Input& input_;
    float pixel_scale_ = 1.0f;
    std::map<std::int64_t, int> fingers_;
    std::map<int, long> released_;  // small id -> input frame it was let go of in
};

}  // namespace eng
