#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Float to text and back with the results of std::to_chars and std::from_chars, for every
// standard library: the web build's has no float overloads of either. Both go through the C
// library's printf and strtof, which are exact (correctly rounded, exact ties to the even
// digit), as the C++ functions are, and neither depends on the locale.

// Finite v in the scientific form with `precision` (0..100) digits after the point, as
// std::to_chars(first, last, v, std::chars_format::scientific, precision) writes it:
// "1.234568e+07", "-5.000000e-01".
std::string float_to_scientific(float v, int precision);

// The float nearest to the decimal number `int_digits`.`frac_digits` x 10^exponent (digits
// only, either part may be empty), ties to the even float, as std::from_chars reads it. A
// number beyond the float range gives infinity, one below half the smallest subnormal zero,
// both with the sign, where std::from_chars reports result_out_of_range.
float decimal_to_float(bool negative, std::string_view int_digits, std::string_view frac_digits,
                       std::int64_t exponent);

}  // namespace eng
