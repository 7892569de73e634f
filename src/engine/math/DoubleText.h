#pragma once

#include <string>
#include <string_view>

namespace eng {

// Doubles to text and back as std::to_chars and std::from_chars do them, for every standard
// library (the web build's has neither for floating point).

// The shortest text that reads back as `v`.
std::string double_to_text(double v);
// The whole of `text` as a decimal number ("1.5", "-2e3"; no blanks, no "+", no hex). False
// for anything else, and for a number out of the double range.
bool text_to_double(std::string_view text, double& out);

}  // namespace eng
