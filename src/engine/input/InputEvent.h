#pragma once

#include <cstdint>
#include <string>

#include "engine/input/Keys.h"
#include "engine/math/Vec3.h"

namespace eng {

// One thing that happened at the keyboard, mouse or touch screen. Positions are screen
// pixels with the origin at the bottom-left corner and y pointing up, as the game's
// gesture and camera code expect; z is always 0.
struct InputEvent {
    enum class Type {
        MouseMove,
        MouseDown,
        MouseUp,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        Text,
        Wheel,
    };

    Type type = Type::MouseMove;
    Vec3 position;
    int button = 0;           // mouse button, 0 is the left one
    std::int64_t finger = 0;  // finger id as the touch reports it
    Key key = Key::Unknown;
    std::string text;    // UTF-8, for Text
    float wheel = 0.0f;  // steps, for Wheel: positive away from the user

    static InputEvent mouse_move(Vec3 p) {
        return {Type::MouseMove, p, 0, 0, Key::Unknown, {}, 0.0f};
    }
    static InputEvent mouse_down(Vec3 p, int button = 0) {
        return {Type::MouseDown, p, button, 0, Key::Unknown, {}, 0.0f};
    }
    static InputEvent mouse_up(Vec3 p, int button = 0) {
        return {Type::MouseUp, p, button, 0, Key::Unknown, {}, 0.0f};
    }
    static InputEvent finger_down(std::int64_t id, Vec3 p) {
        return {Type::FingerDown, p, 0, id, Key::Unknown, {}, 0.0f};
    }
    static InputEvent finger_move(std::int64_t id, Vec3 p) {
        return {Type::FingerMove, p, 0, id, Key::Unknown, {}, 0.0f};
    }
    static InputEvent finger_up(std::int64_t id, Vec3 p) {
        return {Type::FingerUp, p, 0, id, Key::Unknown, {}, 0.0f};
    }
    static InputEvent finger_cancel(std::int64_t id, Vec3 p) {
        return {Type::FingerCancel, p, 0, id, Key::Unknown, {}, 0.0f};
    }
    static InputEvent key_down(Key k) { return {Type::KeyDown, {}, 0, 0, k, {}, 0.0f}; }
    static InputEvent key_up(Key k) { return {Type::KeyUp, {}, 0, 0, k, {}, 0.0f}; }
    static InputEvent typed(std::string text) {
        return {Type::Text, {}, 0, 0, Key::Unknown, std::move(text), 0.0f};
    }
    // Turns the wheel; the pointer stays where it is.
    static InputEvent wheel_turn(float steps) {
        return {Type::Wheel, {}, 0, 0, Key::Unknown, {}, steps};
    }
};

}  // namespace eng
