#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The keys the game and the text fields listen to. On a phone only Escape exists, as the
// system's Back key.
enum class Key {
    Unknown,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
};

// "Escape" (or "Back"), "Return" (or "Enter"), "Backspace", ... as used in input scripts;
// letter case does not matter.
std::optional<Key> key_from_name(std::string_view name);
const char* key_name(Key key);

}  // namespace eng
