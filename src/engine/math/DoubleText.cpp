/*
 * Converts doubles to text and back, with one of two implementations picked at compile time. Where
 * the library has floating-point to_chars and from_chars they do the work; otherwise snprintf and
 * strtod do, with the input narrowed to the same grammar.
 */
#include "engine/math/DoubleText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace eng {

#if defined(__cpp_lib_to_chars)

std::string double_to_text(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

bool text_to_double(std::string_view text, double& out) {
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, out);
    return !text.empty() && ec == std::errc{} && end == last;
}

#else

// Through the C library, whose decimal point there is always ".".
std::string double_to_text(double v) {
    char buf[40];
    // 17 significant digits are enough to tell finite doubles apart, so the loop finds a match by
    // then; 0.5 stops at one digit.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

bool text_to_double(std::string_view text, double& out) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!allowed) return false;
    }
    // strtod would take a leading "+", which from_chars refuses.
    if (text.front() == '+') return false;
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno but does not clear it, so an old ERANGE would pass for a failure here.
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
}

#endif

}  // namespace eng
