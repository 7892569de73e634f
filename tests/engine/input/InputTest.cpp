/*
 * Feeds Input with scripted steps or hand-built SDL events and checks what it reports frame by
 * frame. A script holds one batch of events per frame and begin_frame() takes the next; SdlInput
 * turns an SDL_Event into input that the following begin_frame() makes visible. Events therefore
 * come first, then begin_frame(), then the queries. Downs, ups, typed text and wheel steps last
 * one frame, while held buttons and the mouse position carry over. The platform given to the
 * constructor decides whether the left mouse button is also a touch.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace eng {
namespace {

// What one mouse button reports in a single frame: the lasting state, then the two edges that hold
// for one frame each.
struct MouseFrame {
    bool held, down, up;
};

TEST(Input, MouseButtonFlagsFollowTheFrames) {
    Input in{Platform::Desktop, 1280, 720};
    in.script().press(10, 20).wait(1).release(30, 40).wait(1);
    // One row per scripted frame: press, wait, release, wait. The button counts as held in the
    // frame it goes down, but no longer in the frame it comes up.
    const MouseFrame expected[] = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (const auto& f : expected) {
        in.begin_frame();
        EXPECT_EQ(in.mouse_button(0), f.held);
        EXPECT_EQ(in.mouse_button_down(0), f.down);
        EXPECT_EQ(in.mouse_button_up(0), f.up);
    }
    EXPECT_EQ(in.mouse_position(), (Vec3{30, 40, 0}));
    EXPECT_TRUE(in.touches().empty());  // the desktop mouse is no touch
}

TEST(Input, TouchPhasesAndMovement) {
    Input in{Platform::Android, 1280, 720};
    in.script()
        .touch_begin(3, 100, 100)
        .wait(1)
        .touch_move(3, 110, 95)
        .touch_end(3, 120, 95)
        .wait(1);
    // The wait between begin and move is a frame without events for the finger, which is what
    // yields Stationary. The closing wait supplies the empty frame checked after the loop.
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                 TouchPhase::Ended};
    for (TouchPhase p : phases) {
        in.begin_frame();
        ASSERT_EQ(in.touch_count(), 1);
        EXPECT_EQ(in.touch(0).phase, p);
        EXPECT_EQ(in.touch(0).finger_id, 3);
        if (p == TouchPhase::Moved) {
            // Movement is measured from the frame before: (110, 95) less (100, 100) gives (10,
            // -5).
            EXPECT_EQ(in.touch(0).delta_position, (Vec3{10, -5, 0}));
        }
        if (p == TouchPhase::Stationary) {
            EXPECT_EQ(in.touch(0).delta_position, Vec3::zero());
        }
    }
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);  // an ended touch is seen for one frame only
}

TEST(Input, TouchesKeepTheOrderTheyBeganIn) {
    Input in{Platform::Android, 1280, 720};
    in.script().touch_begin(5, 1, 1).touch_begin(2, 2, 2).touch_end(5, 1, 1).touch_begin(7, 3, 3);
    // Each step fills one frame: 5 begins, 2 begins, 5 ends, 7 begins. In the fourth frame 5 is
    // gone, so 2 moves up to index 0 and 7 follows it, although 7 is not the lowest free place by
    // id.
    for (int i = 0; i < 4; ++i) in.begin_frame();
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touch(0).finger_id, 2);
    EXPECT_EQ(in.touch(1).finger_id, 7);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
}

TEST(Input, OnThePhoneTheMouseIsFingerZero) {
    Input in{Platform::Android, 1280, 720};
    EXPECT_TRUE(in.is_touch_platform());
    // No waits here: press, move and release take a frame each, so the one touch runs through
    // Began, Moved and Ended in three frames. The move from x 50 to 70 gives the delta of 20.
    in.script().press(50, 60).move(70, 60).release(70, 60);
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).finger_id, Input::kMouseTouchId);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.mouse_button_down(0));  // the mouse itself still reads as well
    in.begin_frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).delta_position, (Vec3{20, 0, 0}));
    in.begin_frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(Input, KeysAndTypedText) {
    Input in{Platform::Desktop, 1280, 720};
    // This takes three frames: Escape down, Escape up, then the text. The non-ASCII letter checks
    // that typed text passes through as whole UTF-8 rather than byte by byte.
    in.script().key(Key::Escape).type("hé");
    in.begin_frame();
    // back_pressed() follows the edge of Escape going down, so it is false again in the next
    // frame, where the key comes up.
    EXPECT_TRUE(in.back_pressed());
    EXPECT_TRUE(in.key(Key::Escape));
    in.begin_frame();
    EXPECT_FALSE(in.back_pressed());
    EXPECT_TRUE(in.key_up(Key::Escape));
    EXPECT_FALSE(in.key(Key::Escape));
    in.begin_frame();
    EXPECT_EQ(in.typed_text(), "hé");
    in.begin_frame();
    EXPECT_EQ(in.typed_text(), "");
}

// Names are matched without regard to case, and several may stand for one key: "escape" and "Back"
// both give Escape. The way back yields a single name per key, so "ENTER" reads as Return and
// Return prints as "Return". An unknown name gives nullopt, not a default key.
TEST(Input, KeyNames) {
    EXPECT_EQ(key_from_name("escape"), Key::Escape);
    EXPECT_EQ(key_from_name("Back"), Key::Escape);
    EXPECT_EQ(key_from_name("ENTER"), Key::Return);
    EXPECT_EQ(key_from_name("Backspace"), Key::Backspace);
    EXPECT_EQ(key_from_name("F13"), std::nullopt);
    EXPECT_STREQ(key_name(Key::Return), "Return");
}

TEST(Input, ShortcutKeyNames) {
    const std::pair<const char*, Key> names[] = {
        {"z", Key::Z},       {"A", Key::A},         {"5", Key::Num5},
        {"0", Key::Num0},    {"f1", Key::F1},       {"Control", Key::Ctrl},
        {"ctrl", Key::Ctrl}, {"SHIFT", Key::Shift}, {"Delete", Key::Delete}};
    for (const auto& [name, key] : names) EXPECT_EQ(key_from_name(name), key) << name;
    // Only single digits name the number keys; a longer number must not be read as its first
    // digit.
    EXPECT_EQ(key_from_name("10"), std::nullopt);
    EXPECT_STREQ(key_name(Key::Num3), "3");
    EXPECT_STREQ(key_name(Key::Shift), "Shift");
}

// Ctrl+Shift+Z in a script: the modifiers are held in the frame the letter goes down.
TEST(Input, ChordsHoldTheModifiersWhileTheKeyGoesDown) {
    Input in{Platform::Desktop, 1280, 720};
    in.script().chord({Key::Ctrl, Key::Shift, Key::Z}).wait(1);
    in.begin_frame();
    EXPECT_TRUE(in.ctrl());
    EXPECT_TRUE(in.shift());
    EXPECT_TRUE(in.key_down(Key::Z));
    in.begin_frame();
    // The second frame releases the whole chord at once, so the letter's up edge is seen with the
    // modifiers already off.
    EXPECT_TRUE(in.key_up(Key::Z));
    EXPECT_FALSE(in.ctrl());
    EXPECT_FALSE(in.shift());
    in.begin_frame();
    EXPECT_FALSE(in.key_up(Key::Z));
}

TEST(Input, WheelStepsCountForOneFrame) {
    Input in{Platform::Desktop, 1280, 720};
    // frame() puts both turns into one batch, and turns within a frame add up: -1 and -0.5 are
    // read as -1.5.
    in.script().wheel(30, 40, 2).frame({InputEvent::wheel_turn(-1), InputEvent::wheel_turn(-0.5f)});
    in.begin_frame();
    EXPECT_EQ(in.mouse_wheel(), 2.0f);
    EXPECT_EQ(in.mouse_position(), (Vec3{30, 40, 0}));
    in.begin_frame();
    EXPECT_EQ(in.mouse_wheel(), -1.5f);
    EXPECT_EQ(in.mouse_position(), (Vec3{30, 40, 0}));  // turning the wheel moves nothing
    in.begin_frame();
    EXPECT_EQ(in.mouse_wheel(), 0.0f);
}

// The right and middle buttons are the mouse's own, also where the left one is a finger.
TEST(Input, RightAndMiddleDragsAreNoTouches) {
    for (const Platform platform : {Platform::Desktop, Platform::Android}) {
        for (const int button : {1, 2}) {
            Input in{platform, 1280, 720};
            // Two moves make four frames: press, two moves, release. The two begin_frame() calls
            // in a row below play the moves, after which the pointer has reached x 50 and the
            // button is still to come up.
            in.script().drag(10, 10, 50, 10, 2, button);
            in.begin_frame();
            EXPECT_TRUE(in.mouse_button_down(button));
            // The button must not leak into button 0, since on Android that one would become a
            // touch.
            EXPECT_FALSE(in.mouse_button(0));
            EXPECT_EQ(in.touch_count(), 0);
            in.begin_frame();
            in.begin_frame();
            EXPECT_EQ(in.mouse_position(), (Vec3{50, 10, 0}));
            in.begin_frame();
            EXPECT_TRUE(in.mouse_button_up(button));
        }
    }
}

TEST(Input, DragIsPressMovesRelease) {
    ScriptedInput s;
    s.drag(0, 0, 100, 50, 4);
    // One press, four moves and one release, each in its own frame.
    EXPECT_EQ(s.frames_left(), 6u);
    s.take_frame();
    std::vector<InputEvent> mid;
    // Each pass overwrites mid, so what remains is the fourth move, which has to land exactly on
    // the end point rather than a step short of it.
    for (int i = 0; i < 4; ++i) mid = s.take_frame();
    EXPECT_EQ(mid.back().position, (Vec3{100, 50, 0}));
    EXPECT_EQ(s.take_frame().back().type, InputEvent::Type::MouseUp);
    EXPECT_TRUE(s.done());
}

// Builds an SDL touch event. SDL gives finger coordinates as fractions of the window from 0 to 1
// with y down, unlike the pixel coordinates of its mouse events. The remaining fields stay zero.
SDL_Event finger_event(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, WindowCoordinatesBecomeScreenPixelsWithYUp) {
    Input in{Platform::Desktop, 800, 600};
    SdlInput sdl{in};
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    EXPECT_TRUE(sdl.handle(e));
    in.begin_frame();
    EXPECT_TRUE(in.mouse_button_down(0));
    // SDL counts y from the top and Input from the bottom: in a window 600 high, 50 becomes 600 -
    // 50 = 550, while x is kept.
    EXPECT_EQ(in.mouse_position(), (Vec3{100, 550, 0}));

    sdl.handle(finger_event(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f));
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    // The fractions are scaled by the window before y is turned: 0.25 * 800 = 200 and 600 - 0.25 *
    // 600 = 450.
    EXPECT_EQ(in.touch(0).position, (Vec3{200, 450, 0}));
    // SDL's own finger id is replaced by a small one. On the desktop the mouse takes no touch id,
    // so counting starts at 0.
    EXPECT_EQ(in.touch(0).finger_id, 0);
}

TEST(SdlInput, FingersGetTheLowestFreeId) {
    Input in{Platform::Android, 800, 600};
    SdlInput sdl{in};
    sdl.handle(finger_event(SDL_FINGERDOWN, 111, 0.1f, 0.1f));
    sdl.handle(finger_event(SDL_FINGERDOWN, 222, 0.2f, 0.2f));
    // Finger 111 goes down and up before any frame begins. It must still show up for one frame, as
    // Ended, so that a quick tap is not lost.
    sdl.handle(finger_event(SDL_FINGERUP, 111, 0.1f, 0.1f));
    sdl.handle(finger_event(SDL_FINGERDOWN, 333, 0.3f, 0.3f));
    in.begin_frame();
    // Finger 0 is the mouse's on the phone platform, so real fingers count from 1.
    ASSERT_EQ(in.touch_count(), 3);
    EXPECT_EQ(in.touch(0).finger_id, 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).finger_id, 2);
    EXPECT_EQ(in.touch(2).finger_id, 3);  // 1 is still reporting its end this frame

    sdl.handle(finger_event(SDL_FINGERDOWN, 444, 0.4f, 0.4f));
    in.begin_frame();
    // The frame that reported the end of finger 1 is over, so its id is free and the new finger
    // takes it. The touch still goes to the end of the list, since the order is by beginning and
    // not by id.
    EXPECT_EQ(in.touch(in.touch_count() - 1).finger_id, 1);
}

TEST(SdlInput, OnThePhoneSdlsMouseCopiesOfTouchesAreDropped) {
    Input in{Platform::Android, 800, 600};
    SdlInput sdl{in};
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes up from touches with this id. Taking them as well would
    // count one finger twice, once as itself and once as the mouse's finger.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    sdl.handle(e);
    in.begin_frame();
    EXPECT_FALSE(in.mouse_button_down(0));
    EXPECT_EQ(in.touch_count(), 0);
}

TEST(SdlInput, ShortcutKeysAndTheWheel) {
    Input in{Platform::Desktop, 800, 600};
    SdlInput sdl{in};
    const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_z, Key::Z},        {SDLK_a, Key::A},
                                                {SDLK_1, Key::Num1},     {SDLK_9, Key::Num9},
                                                {SDLK_F1, Key::F1},      {SDLK_RCTRL, Key::Ctrl},
                                                {SDLK_LCTRL, Key::Ctrl}, {SDLK_LSHIFT, Key::Shift}};
    for (const auto& [code, key] : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        sdl.handle(e);
        in.begin_frame();
        EXPECT_TRUE(in.key_down(key)) << SDL_GetKeyName(code);
        // The key is released and a frame played before the next pair, because left and right Ctrl
        // share one Key and the second needs a fresh down edge.
        e.type = SDL_KEYUP;
        sdl.handle(e);
        in.begin_frame();
    }

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    sdl.handle(w);
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it turned
    w.wheel.y = -3;
    sdl.handle(w);
    in.begin_frame();
    // The flipped event counts with its sign reversed, so the two add up to 1 + 3 = 4.
    EXPECT_EQ(in.mouse_wheel(), 4.0f);
}

TEST(SdlInput, BackKeyIsEscape) {
    Input in{Platform::Android, 800, 600};
    SdlInput sdl{in};
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Android's back button arrives as this key code and is folded into Escape, so callers ask
    // back_pressed() on either platform.
    e.key.keysym.sym = SDLK_AC_BACK;
    sdl.handle(e);
    in.begin_frame();
    EXPECT_TRUE(in.back_pressed());
}

}  // namespace
}  // namespace eng
