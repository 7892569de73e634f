#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// The keys the game and the text fields listen to. On a phone only Escape exists, as the
// system's Back key; the letters, digits, F1 and the modifiers serve the desktop shortcuts.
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
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,  // the digit row
    F1,
    Ctrl,           // either control key
    Shift,          // either shift key
    Last_ = Shift,  // sizes the tables of key states
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Last_) + 1;

// "Escape" (or "Back"), "Return" (or "Enter"), "Backspace", ..., "A" to "Z", "0" to "9",
// "F1", "Ctrl" (or "Control"), "Shift", as used in input scripts; letter case does not matter.
std::optional<Key> key_from_name(std::string_view name);
const char* key_name(Key key);

}  // namespace eng
