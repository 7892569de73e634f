#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Option checks whose refusals read as a sentence after the option's name:
// "--frames: expected a whole number from 1 to 1000000".
CLI::Validator whole_number(long long lo, long long hi = std::numeric_limits<long long>::max());
// A finite decimal number from `lo` to `hi`.
CLI::Validator decimal_number(double lo, double hi = std::numeric_limits<double>::infinity());
// One of `names`: "expected none or demo".
CLI::Validator one_of(std::vector<std::string> names);

// " (default: 9)": the words an option's description ends with, from its starting value.
std::string default_words(double value);
std::string default_words(const std::string& value);

// "a, b or c".
std::string word_list(const std::vector<std::string>& names, const std::string& last = "or");

// The exit status of a usage error (unknown option, bad or missing value), as shells and
// their tools have it; a run that failed exits 1.
inline constexpr int kUsageError = 2;

// Parses the command line. Help and version requests print and give 0; a usage error prints
// one message on `err` (with a hint where the mistake is a common one) and gives
// kUsageError; a parse that went through gives none.
std::optional<int> parse_command_line(CLI::App& cli, int argc, const char* const* argv,
                                      std::ostream& out, std::ostream& err);

}  // namespace app
