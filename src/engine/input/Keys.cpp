#include "engine/input/Keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {
constexpr std::array<std::pair<std::string_view, Key>, 14> kKeyNames{{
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
}};

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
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
        if (k == key) return text.data();
    }
    return "Unknown";
}

}  // namespace eng
