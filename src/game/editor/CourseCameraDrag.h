#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace game {

// How a drag in the camera mode moves the selected course camera. `sx`, `sy` are the
// finger's movement since touch-down in degrees (pixels x 180 / screen height); a drag
// over the full screen height is 180. Results are rounded to four decimals, as every
// camera value the editor writes.

// Course cameras may look no steeper than this up or down (degrees).
inline constexpr float kCourseCameraPitchLimit = 80.0f;

// The camera slides in its own screen plane, right and up: 1/10 unit per degree.
eng::Vec3 course_camera_slide_height(eng::Vec3 start, const eng::Quat& rotation, float sx,
                                     float sy);
// The camera slides to its right and along its viewing direction.
eng::Vec3 course_camera_slide_forward(eng::Vec3 start, const eng::Quat& rotation, float sx,
                                      float sy);
// The camera turns: pitch by -sy, kept within the pitch limit; yaw by sx, kept in [0, 360);
// the roll stays. Angles that are not finite at touch-down start from 0.
eng::Vec3 course_camera_turn(eng::Vec3 start_rot, float sx, float sy);

}  // namespace game
