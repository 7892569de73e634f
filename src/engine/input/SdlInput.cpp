/*
 * Translates SDL events into the engine's own events and pushes them to Input, which applies them
 * at its next begin_frame. handle picks the case, converts positions with the current screen size
 * and, for fingers, asks finger_id for a small id. The finger map and the table of released ids
 * carry over between events, so that a finger keeps its id from down to up and an id is not given
 * out again too early.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace eng {

namespace {
Key key_from_sdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_F1:
            return Key::F1;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Ctrl;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            break;
    }
    // Letters and digits by the key's meaning in the keyboard layout, as shortcuts go.
    if (code >= SDLK_a && code <= SDLK_z) {
        // Relies on A to Z standing in order and without gaps in both Key and SDL's codes, so the
        // code for c, 2 past a, becomes Key::C. The digits below work the same way.
        return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + static_cast<int>(code - SDLK_0));
    }
    return Key::Unknown;
}

int button_from_sdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons have no slot in Input; handle drops them on the negative number.
            return -1;
    }
}
}  // namespace

// Gives the known id of a finger. For an unknown one it returns -1, or with create set assigns the
// lowest id that is free. On the touch platform the first two fingers get 1 and 2; if 1 is lifted,
// a finger landing in a later frame gets 1 again while 2 keeps its own.
int SdlInput::finger_id(std::int64_t sdl_finger, bool create) {
    auto it = fingers_.find(sdl_finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Finger 0 is the mouse's when the mouse plays a touch; real fingers count from 1 then.
    int id = input_.is_touch_platform() ? 1 : 0;
    auto taken = [&](int candidate) {
        for (const auto& entry : fingers_) {
            if (entry.second == candidate) return true;
        }
        // An id let go of in this frame is still on the list as ended until the next one.
        auto it = released_.find(candidate);
        // An up handled in frame 7 is applied in frame 8, where the touch shows as ended. A down
        // handled in frame 8 is applied in frame 9, after that touch was erased, so the id can be
        // reused from frame 8 on. Reusing it within frame 7 would overwrite the ended touch before
        // the game saw it.
        return it != released_.end() && it->second >= input_.frame();
    };
    while (taken(id)) ++id;
    fingers_[sdl_finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& e) {
    const float h = input_.screen_height();
    const float w = input_.screen_width();
    auto window_point = [&](int x, int y) {
        // The scale is applied before y is flipped, because the screen height is in pixels. With
        // height 1080 and scale 2, window point (50, 100) becomes (100, 880).
        return Vec3{static_cast<float>(x) * pixel_scale_, h - static_cast<float>(y) * pixel_scale_,
                    0.0f};
    };
    // SDL gives finger positions as fractions of the window, so no pixel scale is needed: (0.25,
    // 0.25) on a 400 by 800 screen becomes (100, 600).
    auto finger_point = [&](float x, float y) { return Vec3{x * w, (1.0f - y) * h, 0.0f}; };
    // On the phone platform the finger events are the touches; SDL's mouse copies of them
    // would press a second time.
    const bool skip_mouse_copy = input_.is_touch_platform();

    switch (e.type) {
        case SDL_MOUSEMOTION:
            // A dropped event still returns true, since it was an input event.
            if (skip_mouse_copy && e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input_.push(InputEvent::mouse_move(window_point(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (skip_mouse_copy && e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int b = button_from_sdl(e.button.button);
            if (b < 0) return true;
            const Vec3 p = window_point(e.button.x, e.button.y);
            input_.push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouse_down(p, b)
                                                      : InputEvent::mouse_up(p, b));
            return true;
        }
        case SDL_FINGERDOWN:
            input_.push(InputEvent::finger_down(finger_id(e.tfinger.fingerId, true),
                                                finger_point(e.tfinger.x, e.tfinger.y)));
            return true;
        case SDL_FINGERMOTION: {
            const int id = finger_id(e.tfinger.fingerId, false);
            // Movement of a finger whose down was not seen here has no id and is dropped.
            if (id >= 0) {
                input_.push(InputEvent::finger_move(id, finger_point(e.tfinger.x, e.tfinger.y)));
            }
            return true;
        }
        case SDL_FINGERUP: {
            const int id = finger_id(e.tfinger.fingerId, false);
            if (id >= 0) {
                input_.push(InputEvent::finger_up(id, finger_point(e.tfinger.x, e.tfinger.y)));
                // The id leaves the map and is noted as released in the current frame, which holds
                // it back until the frame number moves on.
                fingers_.erase(e.tfinger.fingerId);
                released_[id] = input_.frame();
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key k = key_from_sdl(e.key.keysym.sym);
            if (k == Key::Unknown) return true;
            if (e.type == SDL_KEYDOWN) {
                if (!e.key.repeat || k == Key::Backspace || k == Key::Delete || k == Key::Left ||
                    k == Key::Right) {
                    // Held editing keys repeat; a held Back key must not fire twice.
                    if (e.key.repeat) input_.push(InputEvent::key_up(k));
                    input_.push(InputEvent::key_down(k));
                }
            } else {
                input_.push(InputEvent::key_up(k));
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (skip_mouse_copy && e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL reverses the sign for a flipped wheel; turning it back keeps positive as away
            // from the user.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Purely sideways scrolling has y 0 and pushes nothing.
            if (e.wheel.y != 0) {
                input_.push(InputEvent::wheel_turn(flip * static_cast<float>(e.wheel.y)));
            }
            return true;
        }
        case SDL_TEXTINPUT:
            input_.push(InputEvent::typed(e.text.text));
            return true;
        default:
            return false;
    }
}

}  // namespace eng
