#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Keys.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vec3.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    Vec3 position;        // screen pixels, origin bottom-left
    Vec3 delta_position;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The state of mouse, touches and keys for the current frame. Events (from the window or
// from the script) are queued and take effect together at the start of the next frame, so
// every component of a frame sees the same picture.
//
// Screen positions have the origin at the bottom-left corner with y up.
//
// On the Android platform (`--platform android` on a desktop) the left mouse button also
// drives a single touch with finger id 0, so the game runs its touch code paths.
class Input : public Subsystem {
  public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMouseTouchId = 0;

    Input(Platform platform, int screen_width, int screen_height);

    Platform platform() const { return platform_; }
    bool is_touch_platform() const { return platform_ == Platform::Android; }

    float screen_width() const { return screen_width_; }
    float screen_height() const { return screen_height_; }
    void set_screen_size(int width, int height);

    // Queued; applied at the start of the next frame.
    void push(InputEvent event) { queue_.push_back(std::move(event)); }
    // Played one frame at a time, before the queued events of the same frame.
    ScriptedInput& script() { return script_; }

    void begin_frame() override;

    // Mouse.
    Vec3 mouse_position() const { return mouse_position_; }
    // Held; also true in the frame the button went down.
    bool mouse_button(int button) const { return valid(button) && held_[button]; }
    bool mouse_button_down(int button) const { return valid(button) && went_down_[button]; }
    bool mouse_button_up(int button) const { return valid(button) && went_up_[button]; }
    // Wheel steps turned during the last frame: positive away from the user, negative
    // towards; a notch of an ordinary wheel is 1.
    float mouse_wheel() const { return wheel_; }

    // Touches in the order they began; an ended touch stays for the frame it ended in.
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const Touch* find_touch(int finger_id) const;

    // Keys. Escape is the phone's Back key.
    bool key(Key k) const { return keys_held_[index(k)]; }
    bool key_down(Key k) const { return keys_down_[index(k)]; }
    bool key_up(Key k) const { return keys_up_[index(k)]; }
    bool back_pressed() const { return key_down(Key::Escape); }
    // Either control key, either shift key held.
    bool ctrl() const { return key(Key::Ctrl); }
    bool shift() const { return key(Key::Shift); }
    // Text typed during the last frame (UTF-8), for the focused text field.
    const std::string& typed_text() const { return typed_; }
    // What a text field does with the last frame's typing, in the order it came: typed text
    // (key Unknown) and each press of an editing key (Backspace, Delete, Left, Right, Home,
    // End). A slow frame may hold many, and "ab", Backspace is not Backspace, "ab".
    struct TextEdit {
        std::string text;
        Key key = Key::Unknown;
    };
    const std::vector<TextEdit>& text_edits() const { return edits_; }

    // A text field has the keyboard focus; the window uses it to switch text input on.
    bool text_input_wanted() const { return text_input_wanted_; }
    void set_text_input_wanted(bool wanted) { text_input_wanted_ = wanted; }

    long frame() const { return frame_; }

  private:
    static bool valid(int button) { return button >= 0 && button < kMouseButtons; }
    static size_t index(Key k) { return static_cast<size_t>(k); }
    void apply(const InputEvent& e);
    void finger_down(int id, Vec3 p);
    void finger_move(int id, Vec3 p);
    void finger_end(int id, Vec3 p, TouchPhase phase);
    Touch* touch_by_id(int id);

    Platform platform_;
    float screen_width_;
    float screen_height_;
    std::vector<InputEvent> queue_;
    ScriptedInput script_;
    long frame_ = 0;

    Vec3 mouse_position_;
    std::array<bool, kMouseButtons> held_{};
    std::array<bool, kMouseButtons> went_down_{};
    std::array<bool, kMouseButtons> went_up_{};
    float wheel_ = 0.0f;

    std::vector<Touch> touches_;

    std::array<bool, kKeyCount> keys_held_{};
    std::array<bool, kKeyCount> keys_down_{};
    std::array<bool, kKeyCount> keys_up_{};
    std::string typed_;
    std::vector<TextEdit> edits_;
    bool text_input_wanted_ = false;
};

}  // namespace eng
