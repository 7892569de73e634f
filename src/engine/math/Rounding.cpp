#include "engine/math/Rounding.h"

#include <cmath>
#include <stdexcept>

namespace eng {
namespace {

// Every power of ten up to 10^9 is exact in float, so scaling rounds only once.
constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};

// Nearest integer, ties to even, without depending on the floating-point rounding mode.
float round_half_even(float s) {
    const float lower = std::floor(s);
    const float frac = s - lower;  // exact for |s| < 2^23
    float r = lower;
    if (frac > 0.5f || (frac == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) r = lower + 1.0f;
    return r == 0.0f ? 0.0f : r;  // an int holds no sign for zero
}

}  // namespace

float round_to(float v, int decimals) {
    if (decimals < 0 || decimals > 9) throw std::invalid_argument("round_to: decimals not in 0..9");
    if (!std::isfinite(v)) return v;
    const float p = kPowersOfTen[decimals];
    const float scaled = v * p;
    // From 2^23 on every float is a whole number already: v has no digit to round at that
    // place. Scaling back would only add an error, and overflows to infinity for
    // |v| > FLT_MAX / 10^n.
    if (std::abs(scaled) >= 8388608.0f) return v;
    return round_half_even(scaled) / p;
}

}  // namespace eng
