#pragma once

#include <cstdint>

#include "game/input/GestureInfo.h"

namespace game {

// A gesture handler. The dispatcher asks its handlers in ascending Order whether they take
// a gesture that starts now; the first that does gets its down, drags, up and flick.
class InputGesture {
  public:
    virtual ~InputGesture();
    virtual std::int32_t Order() const = 0;
    virtual bool IsGestureProcess(const GestureInfo& info) = 0;
    virtual void OnGestureDown(const GestureInfo& info) = 0;
    virtual void OnGestureUp(const GestureInfo& info) = 0;
    virtual void OnGestureDrag(const GestureInfo& info) = 0;
    virtual void OnGestureFlick(const GestureInfo& info) = 0;

  protected:
    InputGesture() = default;
    InputGesture(const InputGesture&) = default;
    InputGesture& operator=(const InputGesture&) = default;
};

}  // namespace game
