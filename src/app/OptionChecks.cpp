/*
 * Builds the checks that CLI11 runs on option values, the words that describe ranges and defaults,
 * and the parse step that turns CLI11's exceptions into exit codes. Each check is made once, with
 * its refusal text prepared, and returns an empty string to accept a value or a sentence to refuse
 * it. A refusal surfaces later as a parse error inside parse_command_line, which prints it and
 * gives kUsageError. Numbers in both refusals and defaults go through number_text, so a limit
 * reads the same wherever it appears.
 */
#include "app/OptionChecks.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace app {

namespace {

// 1000000, 0.5, 1e+300: whole numbers in full, others as short as they read.
std::string number_text(double v) {
    // Below 1e15 a double holds whole numbers exactly and the cast fits a long long, so 1000000
    // prints in full; 1e300 goes on to the loop below.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    // The fewest of 15 to 17 digits that read back as v (the web build's standard library
    // has no floating-point std::to_chars).
    char buf[40];
    // 0.1 reads back at 15 digits and stops there, while 0.1 + 0.2 needs all 17
    // (0.30000000000000004). 17 digits are enough for any finite double, so the last try reads
    // back too.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// "from 1 to 9", "0 or more": the words after "expected a (whole) number".
template <class T>
std::string range_words(T lo, T hi, bool open_top) {
    if (open_top) return ", " + number_text(static_cast<double>(lo)) + " or more";
    return " from " + number_text(static_cast<double>(lo)) + " to " +
           number_text(static_cast<double>(hi));
}

template <class T>
std::string range_name(T lo, T hi, bool open_top) {
    return number_text(static_cast<double>(lo)) +
           (open_top ? " or more" : ".." + number_text(static_cast<double>(hi)));
}

// The empty filter makes CLI11 list every subcommand; the overload without arguments would list
// just those already parsed. Gives null when no name matches.
const CLI::App* find_command(const CLI::App& parent, const std::string& name) {
    for (const CLI::App* c : parent.get_subcommands({})) {
        if (c->check_name(name)) return c;
    }
    return nullptr;
}

template <class T>
bool parse_whole(const std::string& text, T& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading one is stepped over here.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // An empty text or a lone "+" leaves first equal to last, "12x" stops short of last, and a
    // number too large for T sets ec, so each of these is refused.
    return first != last && ec == std::errc{} && end == last;
}

}  // namespace

CLI::Validator whole_number(long long lo, long long hi) {
    // The default upper limit stands for "no limit" and is worded "or more" instead of as a
    // 19-digit number.
    const bool open_top = hi == std::numeric_limits<long long>::max();
    const std::string expected = "expected a whole number" + range_words(lo, hi, open_top);
    // The lambda keeps copies of the limits and the text, because CLI11 calls it during the parse,
    // after this function has returned.
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            long long v = 0;
            if (!parse_whole(text, v) || v < lo || v > hi) return expected + ", not " + text;
            return {};
        },
        range_name(lo, hi, open_top));
}

CLI::Validator decimal_number(double lo, double hi) {
    const bool open_top = std::isinf(hi);
    const std::string expected = "expected a number" + range_words(lo, hi, open_top);
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            double v = 0;
            const char* first = text.data();
            const char* last = first + text.size();
            if (first != last && *first == '+') ++first;
            // Decimal digits only (strtod alone would take spaces, hex and "inf"); the web
            // build's standard library has no floating-point std::from_chars.
            const std::string digits(first, last);
            char* end = nullptr;
            // When this filter refuses the text, end stays null, and the condition below rejects
            // on that. "1-2" passes the filter but strtod stops at the minus, and "1e999"
            // overflows to infinity; both are caught below as well.
            if (digits.find_first_not_of("0123456789.eE+-") == std::string::npos &&
                !digits.empty()) {
                v = std::strtod(digits.c_str(), &end);
            }
            if (end == nullptr || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
                return expected + ", not " + text;
            }
            return {};
        },
        range_name(lo, hi, open_top));
}

std::string default_words(double value) {
    return " (default: " + number_text(value) + ")";
}

std::string default_words(const std::string& value) {
    return " (default: " + value + ")";
}

std::string word_list(const std::vector<std::string>& names, const std::string& last) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) {
        // The separator is chosen by the name it precedes: three names give "a, b or c", two give
        // "a or b", and a single name stands alone.
        if (i) s += i + 1 == names.size() ? " " + last + " " : ", ";
        s += names[i];
    }
    return s;
}

CLI::Validator one_of(std::vector<std::string> names) {
    std::string description = "{";
    for (size_t i = 0; i < names.size(); ++i) description += (i ? "," : "") + names[i];
    description += "}";
    const std::string expected = "expected " + word_list(names);
    return CLI::Validator(
        [names, expected](std::string& text) -> std::string {
            // The comparison is exact, so a name in different case is refused.
            if (std::find(names.begin(), names.end(), text) != names.end()) return {};
            return expected + ", not " + text;
        },
        description);
}

std::optional<int> parse_command_line(CLI::App& cli, int argc, const char* const* argv,
                                      std::ostream& out, std::ostream& err) {
    try {
        cli.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version requests as exceptions too; their exit code is what tells
        // them from mistakes.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return cli.exit(e, out, err);  // --help, --version
        }
        const std::string name = "rollway";
        if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
            // The words in the order they were typed (CLI11's own message reverses them).
            const std::vector<std::string> extras = cli.remaining(true);
            const CLI::App* course = find_command(cli, "course");
            // The hint applies when the first leftover word names a subcommand of course and
            // course itself was not typed: "rollway render --demo" is answered with "rollway
            // course render --demo".
            if (!extras.empty() && course && !course->parsed() &&
                find_command(*course, extras.front())) {
                // The line as typed, with "course" before the command word.
                err << name << ": " << extras.front() << " is a course command: " << name;
                bool inserted = false;
                for (int i = 1; i < argc; ++i) {
                    // Only the first argument equal to the word gets "course" before it; a later
                    // one with the same text is repeated as typed.
                    if (!inserted && argv[i] == extras.front()) {
                        err << " course";
                        inserted = true;
                    }
                    err << ' ' << argv[i];
                }
                err << "\n";
                return kUsageError;
            }
            err << name << ": unexpected " << (extras.size() == 1 ? "argument" : "arguments")
                << ":";
            for (const std::string& w : extras) err << ' ' << w;
            err << "\nRun with --help for more information.\n";
            return kUsageError;
        }
        // CLI11 prints its message here, but its own exit code is dropped in favour of
        // kUsageError.
        cli.exit(e, out, err);
        return kUsageError;
    }
}

}  // namespace app
