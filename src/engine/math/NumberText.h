#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// Number text that reads the same on every device: "." as decimal point, no grouping, "-"
// for negatives, whatever the process locale says.

// A number text that does not read as the number it should be. The message names the
// field and quotes the text.
class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// General form with 7 significant digits (ties to the even digit): trailing zeros dropped,
// plain digits when the decimal exponent is -4..6, otherwise "1E-05", "1.234568E+07".
// Negative zero is "-0"; non-finite values are "Infinity", "-Infinity", "NaN".
std::string format_general(float v);

// The form course documents store: the 7-digit general form when it reads back to the same
// float, otherwise 9 digits (plain up to exponent 8). Non-finite: "INF", "-INF", "NaN".
// parse_float(format_round_trip(v)) gives back v bit for bit (any NaN reads as a NaN).
std::string format_round_trip(float v);

// Strict readers. Accepted: surrounding white space (space, \t, \n, \v, \f, \r), an
// optional sign, digits with at most one decimal point (".5" and "5." too), an optional
// exponent ("e" or "E", optional sign, digits); for floats also "INF", "Infinity" (with an
// optional sign) and "NaN", in any letter case. Anything else (empty text, "1,5", "1.2.3",
// "0x10", trailing letters) gives none. Integers take only the sign and digits.
//
// A float beyond the float range reads as infinity with its sign ("1e39"), one below the
// smallest subnormal as zero with its sign ("1e-50"). An integer outside its type's range
// gives none, as there is no value it could stand for.
std::optional<float> parse_float(std::string_view text);
std::optional<int> parse_int(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);

// As above, but throw ParseError naming `what` (the field being read) and the text.
float parse_float_or_throw(std::string_view text, std::string_view what);
int parse_int_or_throw(std::string_view text, std::string_view what);
std::int64_t parse_int64_or_throw(std::string_view text, std::string_view what);

}  // namespace eng
