/*
 * Turns floats into locale-independent text and reads floats and integers back strictly. Writing
 * goes from rounded decimal digits to a layout that picks plain or exponent form. Reading trims
 * the text, takes the sign off, checks the grammar and only then converts, reporting a ReadStatus.
 * The public readers turn that status into an empty optional or a ParseError. format_round_trip
 * joins both halves: it reads its own short text back to decide whether more digits are needed.
 */
#include "engine/math/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/math/FloatChars.h"

namespace eng {
namespace {

// kOutOfRange comes only from the integer reader; read_float turns overflow into infinity and
// reports kOk.
enum class ReadStatus { kOk, kBad, kOutOfRange };

// --- writing ---------------------------------------------------------------------------

// v = 0.D * 10^(exponent + 1), D without trailing zeros: the decimal digits of v rounded
// to `precision` significant digits, ties to the even digit.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Power of ten of the first digit: 1234.5 has digits "12345" and exponent 3.
    int exponent = 0;
};

// Takes the digits from the scientific form, which has one digit before the point, hence precision
// - 1. At precision 7, 1234.5 arrives as "1.234500e+03". Since the exponent is read after
// rounding, a carry into a new leading digit is already in it.
Decimal to_decimal(float v, int precision) {
    const std::string text = float_to_scientific(v, precision - 1);
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e', i);
    for (; i < e; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    const char* exp_begin = text.data() + e + 1;
    // from_chars takes a "-" but no "+", and printf writes "+" for exponents from zero up.
    if (*exp_begin == '+') ++exp_begin;
    std::from_chars(exp_begin, text.data() + text.size(), d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string layout(const Decimal& d, int precision) {
    std::string out = d.negative ? "-" : "";
    const std::string& D = d.digits;
    const int e = d.exponent;
    // The upper limit moves with the precision: 16777216 has exponent 7, so it takes the exponent
    // form at 7 digits and the plain one at 9.
    if (e < -4 || e >= precision) {
        out += D[0];
        if (D.size() > 1) {
            out += '.';
            out.append(D, 1);
        }
        out += e < 0 ? "E-" : "E+";
        const int mag = std::abs(e);
        // Pads the exponent to two digits; a float's decimal exponent stays within -45..38, so two
        // are enough.
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    } else if (e >= 0) {
        // Digits that belong before the point. With e = 3, "12" is filled up to "1200", while
        // "12345" splits into "1234.5".
        const size_t int_len = static_cast<size_t>(e) + 1;
        if (D.size() <= int_len) {
            out += D;
            out.append(int_len - D.size(), '0');
        } else {
            out.append(D, 0, int_len);
            out += '.';
            out.append(D, int_len);
        }
    } else {
        out += "0.";
        // Zeros between the point and the first digit: e = -3 with "5" gives two, so "0.005".
        out.append(static_cast<size_t>(-e - 1), '0');
        out += D;
    }
    return out;
}

// Finite values only.
std::string format_digits(float v, int precision) {
    // Negative zero compares equal to 0.0f, so only signbit tells the two apart.
    if (v == 0.0f) return std::signbit(v) ? "-0" : "0";
    return layout(to_decimal(v, precision), precision);
}

// --- reading ---------------------------------------------------------------------------

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Returns a view into the caller's text; text of blanks alone becomes empty, which both readers
// reject.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// Folds only `a`, and only A to Z, so `lower` must be passed in lower case and the locale plays no
// part.
bool equals_ignore_case(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// A decimal number as written: digits [. digits] [e [sign] digits], without its sign.
struct DecimalText {
    std::string_view int_digits;
    std::string_view frac_digits;
    std::int64_t exponent = 0;  // saturated far beyond any float's
};

// Splits `body` into its parts, or gives none for text outside that grammar.
std::optional<DecimalText> scan_decimal(std::string_view body) {
    DecimalText d;
    size_t i = 0;
    while (i < body.size() && is_digit(body[i])) ++i;
    d.int_digits = body.substr(0, i);
    if (i < body.size() && body[i] == '.') {
        const size_t start = ++i;
        while (i < body.size() && is_digit(body[i])) ++i;
        d.frac_digits = body.substr(start, i - start);
    }
    // Either side of the point may be missing, but not both: "5." and ".5" pass, "." does not.
    if (d.int_digits.empty() && d.frac_digits.empty()) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) neg = body[i++] == '-';
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (i == body.size() || !is_digit(body[i])) return std::nullopt;
        constexpr std::int64_t kCap = 100'000'000'000'000'000;
        std::int64_t exp = 0;
        for (; i < body.size() && is_digit(body[i]); ++i) {
            // Below the cap one more digit gives at most 10^18 - 1, which fits in 64 bits. Later
            // digits are still stepped over, so a long exponent saturates and the end-of-text
            // check below still works.
            if (exp < kCap) exp = exp * 10 + (body[i] - '0');
        }
        d.exponent = neg ? -exp : exp;
    }
    if (i != body.size()) return std::nullopt;
    return d;
}

// Writes `out` only when it returns kOk. The sign is removed first because scan_decimal knows none
// and decimal_to_float takes it separately; a second sign, as in "+-5", then fails as a non-digit.
ReadStatus read_float(std::string_view text, float& out) {
    const std::string_view t = trim(text);
    if (t.empty()) return ReadStatus::kBad;
    const bool negative = t.front() == '-';
    const bool signed_text = negative || t.front() == '+';
    const std::string_view body = signed_text ? t.substr(1) : t;
    if (equals_ignore_case(body, "inf") || equals_ignore_case(body, "infinity")) {
        out = negative ? -std::numeric_limits<float>::infinity()
                       : std::numeric_limits<float>::infinity();
        return ReadStatus::kOk;
    }
    // A signed "nan" skips this branch and fails in scan_decimal for want of digits.
    if (!signed_text && equals_ignore_case(body, "nan")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return ReadStatus::kOk;
    }
    const std::optional<DecimalText> d = scan_decimal(body);
    if (!d) return ReadStatus::kBad;
    // Rounded to the nearest float as far as there is one: overflow to infinity, underflow
    // to zero, both keeping the sign.
    out = decimal_to_float(negative, d->int_digits, d->frac_digits, d->exponent);
    return ReadStatus::kOk;
}

template <typename Int>
ReadStatus read_int(std::string_view text, Int& out) {
    const std::string_view t = trim(text);
    if (t.empty()) return ReadStatus::kBad;
    const bool negative = t.front() == '-';
    const std::string_view body = (negative || t.front() == '+') ? t.substr(1) : t;
    if (body.empty()) return ReadStatus::kBad;
    // Checked before converting, so that "+-5" is not read as -5 once its "+" is gone, and a long
    // number with trailing letters counts as bad rather than out of range.
    for (const char c : body) {
        if (!is_digit(c)) return ReadStatus::kBad;
    }
    // The "-" stays in, since the lowest value has no positive counterpart: -2147483648 fits an
    // int, 2147483648 does not. A "+" must go because from_chars refuses it.
    const std::string_view number = negative ? t : body;
    Int v = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec == std::errc::result_out_of_range) return ReadStatus::kOutOfRange;
    if (res.ec != std::errc() || res.ptr != number.data() + number.size()) return ReadStatus::kBad;
    out = v;
    return ReadStatus::kOk;
}

// The offending text as it goes into a message: quoted, cut short, control characters
// replaced, since it may come from an imported file.
std::string quoted(std::string_view text) {
    constexpr size_t kMaxShown = 40;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test,
        // turning UTF-8 text into question marks.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : text[i];
    }
    if (text.size() > kMaxShown) out += "...";
    out += '"';
    return out;
}

// Builds messages such as: width: "abc" is not an integer.
[[noreturn]] void throw_parse_error(std::string_view what, std::string_view text,
                                    std::string_view problem) {
    std::string message(what);
    message += ": ";
    message += quoted(text);
    message += ' ';
    message += problem;
    throw ParseError(message);
}

template <typename Int>
Int read_int_or_throw(std::string_view text, std::string_view what, std::string_view range) {
    Int v = 0;
    switch (read_int(text, v)) {
        case ReadStatus::kOk:
            return v;
        case ReadStatus::kOutOfRange:
            // Does not fall through, because throw_parse_error never returns.
            throw_parse_error(what, text, range);
        case ReadStatus::kBad:
            break;
    }
    throw_parse_error(what, text, "is not an integer");
}

}  // namespace

std::string format_general(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return format_digits(v, 7);
}

// Tries 7 digits and keeps them if they read back to the same float; otherwise uses 9, which are
// enough to identify any finite float. 0.1 stays "0.1", but 16777216 shortens to "1.677722E+07",
// which reads as 16777220, so it becomes "16777216".
std::string format_round_trip(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    std::string shortest = format_digits(v, 7);
    float back = 0.0f;
    if (read_float(shortest, back) == ReadStatus::kOk && std::signbit(back) == std::signbit(v) &&
        back == v) {
        return shortest;
    }
    return format_digits(v, 9);
}

std::optional<float> parse_float(std::string_view text) {
    float v = 0.0f;
    if (read_float(text, v) != ReadStatus::kOk) return std::nullopt;
    return v;
}

std::optional<int> parse_int(std::string_view text) {
    int v = 0;
    if (read_int(text, v) != ReadStatus::kOk) return std::nullopt;
    return v;
}

std::optional<std::int64_t> parse_int64(std::string_view text) {
    std::int64_t v = 0;
    if (read_int(text, v) != ReadStatus::kOk) return std::nullopt;
    return v;
}

float parse_float_or_throw(std::string_view text, std::string_view what) {
    float v = 0.0f;
    // One message covers every failure, as read_float has no out-of-range result.
    if (read_float(text, v) != ReadStatus::kOk) throw_parse_error(what, text, "is not a number");
    return v;
}

int parse_int_or_throw(std::string_view text, std::string_view what) {
    return read_int_or_throw<int>(text, what, "is out of the 32-bit integer range");
}

std::int64_t parse_int64_or_throw(std::string_view text, std::string_view what) {
    return read_int_or_throw<std::int64_t>(text, what, "is out of the 64-bit integer range");
}

}  // namespace eng
