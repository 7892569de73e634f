/*
 * Turns queued and scripted input events into a picture of mouse, touches and keys that stays
 * fixed for one frame. begin_frame first clears what lasted a single frame, then feeds the
 * script's next frame and after it the queued events through apply. apply updates the held tables
 * and sets the went-down and went-up flags only when a held state really changes. On the touch
 * platform it also passes the left button on to the finger functions, so mouse and real fingers
 * share one touch list.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

Input::Input(Platform platform, int screen_width, int screen_height)
    : platform_(platform),
      screen_width_(static_cast<float>(screen_width)),
      screen_height_(static_cast<float>(screen_height)) {}

void Input::set_screen_size(int width, int height) {
    screen_width_ = static_cast<float>(width);
    screen_height_ = static_cast<float>(height);
}

// Also finds a touch that has ended but is still listed. The pointer leads into touches_, so it
// must not be kept past the next begin_frame, which may erase or move elements.
const Touch* Input::find_touch(int finger_id) const {
    for (const auto& t : touches_) {
        if (t.finger_id == finger_id) return &t;
    }
    return nullptr;
}

Touch* Input::touch_by_id(int id) {
    for (auto& t : touches_) {
        if (t.finger_id == id) return &t;
    }
    return nullptr;
}

namespace {

bool edits_text(Key k) {
    return k == Key::Backspace || k == Key::Delete || k == Key::Left || k == Key::Right ||
           k == Key::Home || k == Key::End;
}

}  // namespace

// The order matters: flags and finished touches of the old frame go first, since events applied
// below set the new ones. The frame number rises before anything is applied.
void Input::begin_frame() {
    ++frame_;
    went_down_.fill(false);
    went_up_.fill(false);
    wheel_ = 0.0f;
    keys_down_.fill(false);
    keys_up_.fill(false);
    typed_.clear();
    edits_.clear();

    // Touches that ended were visible for one frame; the others hold still until moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta_position = Vec3::zero();
    }

    for (const auto& e : script_.take_frame()) apply(e);
    // The batch is taken out before it is applied, and the clear leaves the moved-from queue empty
    // for the next frame.
    auto queued = std::move(queue_);
    queue_.clear();
    for (const auto& e : queued) apply(e);
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            mouse_position_ = e.position;
            // Without the held button a mouse move is only hovering and must not move a touch.
            if (is_touch_platform() && held_[0]) finger_move(kMouseTouchId, e.position);
            break;
        case T::MouseDown:
            mouse_position_ = e.position;
            // A second press of a held button changes only the pointer position. Press and release
            // in one frame leave held_ false with both went_down_ and went_up_ true.
            if (!valid(e.button) || held_[e.button]) break;
            held_[e.button] = true;
            went_down_[e.button] = true;
            if (is_touch_platform() && e.button == 0) finger_down(kMouseTouchId, e.position);
            break;
        case T::MouseUp:
            mouse_position_ = e.position;
            if (!valid(e.button) || !held_[e.button]) break;
            held_[e.button] = false;
            went_up_[e.button] = true;
            if (is_touch_platform() && e.button == 0) {
                finger_end(kMouseTouchId, e.position, TouchPhase::Ended);
            }
            break;
        case T::FingerDown:
            finger_down(static_cast<int>(e.finger), e.position);
            break;
        case T::FingerMove:
            finger_move(static_cast<int>(e.finger), e.position);
            break;
        case T::FingerUp:
            finger_end(static_cast<int>(e.finger), e.position, TouchPhase::Ended);
            break;
        case T::FingerCancel:
            finger_end(static_cast<int>(e.finger), e.position, TouchPhase::Canceled);
            break;
        case T::KeyDown:
            // A key that is already held gives neither a new press nor a new edit, so a repeat
            // needs a KeyUp before it.
            if (!keys_held_[index(e.key)]) {
                keys_down_[index(e.key)] = true;
                if (edits_text(e.key)) edits_.push_back({{}, e.key});
            }
            keys_held_[index(e.key)] = true;
            break;
        case T::KeyUp:
            if (keys_held_[index(e.key)]) keys_up_[index(e.key)] = true;
            keys_held_[index(e.key)] = false;
            break;
        case T::Text:
            typed_ += e.text;
            edits_.push_back({e.text, Key::Unknown});
            break;
        case T::Wheel:
            wheel_ += e.wheel;
            break;
    }
}

void Input::finger_down(int id, Vec3 p) {
    if (Touch* t = touch_by_id(id)) {
        // A finger id comes back only after its touch ended; an unfinished one is replaced.
        *t = Touch{id, p, Vec3::zero(), TouchPhase::Began};
        return;
    }
    touches_.push_back(Touch{id, p, Vec3::zero(), TouchPhase::Began});
}

void Input::finger_move(int id, Vec3 p) {
    Touch* t = touch_by_id(id);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Deltas add up over the frame: moves from x 10 to 12 and then 17 report 7, not 5.
    t->delta_position += p - t->position;
    t->position = p;
    // A touch that began this frame reports its beginning first.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::finger_end(int id, Vec3 p, TouchPhase phase) {
    Touch* t = touch_by_id(id);
    // An end for a finger that is not listed is ignored. Otherwise the last stretch of movement
    // still counts, and the touch stays listed until the next begin_frame removes it.
    if (!t) return;
    t->delta_position += p - t->position;
    t->position = p;
    t->phase = phase;
}

}  // namespace eng
