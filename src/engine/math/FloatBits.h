#pragma once

#include <cstdint>
#include <cstring>

namespace eng {

// A float's bit pattern and back (std::bit_cast, which the web build's standard library
// lacks).
inline std::uint32_t float_bits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline float float_from_bits(std::uint32_t bits) {
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace eng
