#pragma once

namespace eng {

// Rounds v to `decimals` places (0..9) the way course values are rounded: scale by 10^n in
// 32-bit float, round to the nearest integer with exact halves to the even one, scale back
// by dividing in float. So 0.00125f goes to 0.0012 (12.5 is a tie) and 0.00135f to 0.0014.
//
// The integer step makes every result that rounds to zero a positive zero (-0.00004 gives
// 0, never -0), so course text never shows "-0" for a rounded value. NaN and infinities come
// back unchanged. From |v * 10^n| >= 2^23 the scaled value is whole already and v comes
// back unchanged too; past the 32-bit integer range (|v| > 214748 at 4 decimals) that keeps
// the value instead of wrapping it through an overflowing int, and near the float range
// it keeps v finite. decimals outside 0..9 throw std::invalid_argument.
float round_to(float v, int decimals);

inline float round4(float v) {
    return round_to(v, 4);
}
inline float round2(float v) {
    return round_to(v, 2);
}

}  // namespace eng
