#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The settings file is a flat JSON object of entries {"type": "int"|"float"|"string",
// "value": ...}; floats that JSON cannot hold are the strings "NaN", "INF" and "-INF".
// Files larger than this are far past anything the game writes and are not read.
inline constexpr std::size_t kMaxPreferencesBytes = 1024 * 1024;

// What a settings file held: every entry that reads, and what became of the rest.
struct PreferencesText {
    PreferenceMap values;
    int dropped = 0;     // entries that did not read (each costs its own key only)
    std::string damage;  // what stopped the reading early, in words; "" when it reached the end
};

// Reads settings text in one pass, in time linear in its length and without recursion, so
// no file can make a start slow or overflow the stack. A value that does not read (a number
// out of range, a string with bytes that are not UTF-8 or a lone surrogate escape, a nested
// value) is stepped over and costs its own entry; only a break in the structure itself (a
// file cut short, not a settings file) ends the reading, keeping the entries before it.
PreferencesText read_preferences_text(std::string_view text);

// The settings as a file, in the same format.
std::string write_preferences_text(const PreferenceMap& values);

}  // namespace eng
