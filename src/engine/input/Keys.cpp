/*
 * Translates between keys and their written names through one table, searched from the top in both
 * directions.
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {
// Where a key has two names, the first listed is the one key_name gives back: "Back" reads as
// Escape, but Escape is written "Escape". The size must match the rows. Too small a number does
// not compile, while too large a one adds rows with an empty name and Key::Unknown, which an empty
// name would then match.
constexpr std::array<std::pair<std::string_view, Key>, 14 + 26 + 10 + 4> kKeyNames{{
    {"Escape", Key::Escape},
    {"Back", Key::Escape},
    {"Return", Key::Return},
    {"Enter", Key::Return},
    {"Backspace", Key::Backspace},
    {"Delete", Key::Delete},
    {"Tab", Key::Tab},
    {"Space", Key::Space},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Home", Key::Home},
    {"End", Key::End},
    {"A", Key::A},
    {"B", Key::B},
    {"C", Key::C},
    {"D", Key::D},
    {"E", Key::E},
    {"F", Key::F},
    {"G", Key::G},
    {"H", Key::H},
    {"I", Key::I},
    {"J", Key::J},
    {"K", Key::K},
    {"L", Key::L},
    {"M", Key::M},
    {"N", Key::N},
    {"O", Key::O},
    {"P", Key::P},
    {"Q", Key::Q},
    {"R", Key::R},
    {"S", Key::S},
    {"T", Key::T},
    {"U", Key::U},
    {"V", Key::V},
    {"W", Key::W},
    {"X", Key::X},
    {"Y", Key::Y},
    {"Z", Key::Z},
    {"0", Key::Num0},
    {"1", Key::Num1},
    {"2", Key::Num2},
    {"3", Key::Num3},
    {"4", Key::Num4},
    {"5", Key::Num5},
    {"6", Key::Num6},
    {"7", Key::Num7},
    {"8", Key::Num8},
    {"9", Key::Num9},
    {"F1", Key::F1},
    {"Ctrl", Key::Ctrl},
    {"Control", Key::Ctrl},
    {"Shift", Key::Shift},
}};

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value in the unsigned char range; a plain char may be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    for (const auto& [text, key] : kKeyNames) {
        if (same_letters(text, name)) return key;
    }
    return std::nullopt;
}

const char* key_name(Key key) {
    for (const auto& [text, k] : kKeyNames) {
        // The names are string literals, so data() ends in a zero and stays valid for the whole
        // run.
        if (k == key) return text.data();
    }
    return "Unknown";
}

}  // namespace eng
