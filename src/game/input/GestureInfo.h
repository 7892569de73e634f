#pragma once

#include "engine/math/Vec3.h"

namespace game {

// The one gesture record the dispatcher fills every frame and hands to the handler that
// owns the current gesture. Screen positions are pixels, origin bottom-left, z = 0.
struct GestureInfo {
    eng::Vec3 ScreenPosition;
    eng::Vec3 DeltaPosition;  // movement since the previous frame
    bool IsDown = false;      // went down this frame
    bool IsUp = false;        // went up, ended or was cancelled this frame
    bool IsDrag = false;      // held this frame
    double DeltaTime = 0.0;   // seconds covered by the trace
    eng::Vec3 DragDistance;   // newest minus oldest trace position
};

}  // namespace game
