#pragma once

namespace eng {

// An engine service that takes part in the frame. The engine calls the hooks of every
// subsystem in the order they were added.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // Before anything else in a frame: window events, input, pointer events.
    virtual void begin_frame() {}
    // Game time to advance, already scaled by the time scale (physics steps from it).
    virtual void advance(float scaled_delta) { (void)scaled_delta; }
    // After the end-of-frame destroys and scene changes.
    virtual void render() {}
    // Last in the frame.
    virtual void end_frame() {}
};

}  // namespace eng
