#include "game/input/InputGesture.h"

#include "game/input/InputGestureManager.h"

namespace game {

InputGesture::~InputGesture() {
    // A handler destroyed in the middle of a gesture would otherwise get the next drag.
    if (InputGestureManager::IsValidInstance()) {
        InputGestureManager::claimed_instance()->forget_gesture(this);
    }
}

}  // namespace game
