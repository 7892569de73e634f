#include "engine/math/FloatChars.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace eng {
namespace {

// Decimal exponents of the leading digit beyond which the float is known without asking
// strtof: from 10^40 every number overflows, below 10^-50 every number is under half the
// smallest subnormal (1.4e-45). Between them strtof decides, and the text it gets stays short
// in the exponent whatever the input's was.
constexpr std::int64_t kOverflowLead = 40;
constexpr std::int64_t kUnderflowLead = -50;

}  // namespace

std::string float_to_scientific(float v, int precision) {
    if (precision < 0 || precision > 100) {
        throw std::invalid_argument("float_to_scientific: precision out of 0..100");
    }
    // The float widens to double exactly, so printf rounds the float's own value.
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
    // printf writes the locale's decimal point, which may be "," or several bytes; it is the
    // only text between the first digit and the other digits.
    std::string out;
    out.reserve(static_cast<size_t>(n));
    bool point = false;
    for (int i = 0; i < n; ++i) {
        const char c = buf[i];
        if (c == 'e') {
            out.append(buf + i, buf + n);
            break;
        }
        if ((c >= '0' && c <= '9') || c == '-') {
            out += c;
        } else if (!point) {
            out += '.';
            point = true;
        }
    }
    return out;
}

float decimal_to_float(bool negative, std::string_view int_digits, std::string_view frac_digits,
                       std::int64_t exponent) {
    const float zero = negative ? -0.0f : 0.0f;
    const float inf =
        negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // The leading non-zero digit and its decimal exponent.
    std::int64_t lead = 0;
    std::string digits;
    const size_t int_start = int_digits.find_first_not_of('0');
    if (int_start != std::string_view::npos) {
        lead = static_cast<std::int64_t>(int_digits.size() - int_start) - 1;
        digits.assign(int_digits.substr(int_start));
        digits.append(frac_digits);
    } else {
        const size_t frac_start = frac_digits.find_first_not_of('0');
        if (frac_start == std::string_view::npos) return zero;
        lead = -static_cast<std::int64_t>(frac_start) - 1;
        digits.assign(frac_digits.substr(frac_start));
    }
    // Saturate rather than wrap: beyond these the answer is settled below anyway.
    constexpr std::int64_t kFar = std::int64_t{1} << 60;
    const std::int64_t e = std::clamp<std::int64_t>(exponent, -kFar, kFar);
    lead += e;
    if (lead >= kOverflowLead) return inf;
    if (lead < kUnderflowLead) return zero;
    // Digits with the exponent of the last one, "123e-5": no decimal point, so no locale
    // can read it differently.
    digits.erase(
        std::find_if(digits.rbegin(), digits.rend(), [](char c) { return c != '0'; }).base(),
        digits.end());
    const std::int64_t last = lead - static_cast<std::int64_t>(digits.size()) + 1;
    digits += 'e';
    digits += std::to_string(last);
    // The magnitude, then the sign: rounding to nearest is symmetric, and musl's strtof
    // loses the sign of a negative number that rounds to zero on an exact tie.
    const float magnitude = std::strtof(digits.c_str(), nullptr);
    return negative ? -magnitude : magnitude;
}

}  // namespace eng
