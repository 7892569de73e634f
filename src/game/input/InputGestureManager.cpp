/*
 * Turns one finger or the left mouse button into a down, drag and up sequence for a single
 * handler. Each update clears the three flags, lets read_touch or read_mouse fill _gesture_info,
 * then runs DoDown, DoDrag and DoUp in that order. DoDown picks the handler into
 * ProcessingGesture, which the other two need, and DoUp clears it. The trace queues keep recent
 * drag positions with their frame times; the drag distance, the duration and the flick test come
 * from them.
 */
#include "game/input/InputGestureManager.h"

#include <algorithm>
#include <numeric>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

using eng::Vec3;

void InputGestureManager::RegisterGesture(InputGesture* gesture) {
    if (!gesture) return;
    const std::int32_t order = gesture->Order();
    // Stops at the first strictly greater order: with orders 1, 3, 3 a new 3 goes last and a new 2
    // goes between 1 and 3.
    auto it = std::find_if(_gestures.begin(), _gestures.end(),
                           [&](InputGesture* g) { return g->Order() > order; });
    _gestures.insert(it, gesture);
}

// Takes out one entry and leaves ProcessingGesture alone, so a handler unregistered in mid-gesture
// still gets its drags and up. forget_gesture cuts those off too.
void InputGestureManager::UnregisterGesture(InputGesture* gesture) {
    auto it = std::find(_gestures.begin(), _gestures.end(), gesture);
    if (it != _gestures.end()) _gestures.erase(it);
}

void InputGestureManager::forget_gesture(const InputGesture* gesture) {
    _gestures.erase(std::remove(_gestures.begin(), _gestures.end(), gesture), _gestures.end());
    if (ProcessingGesture == gesture) ProcessingGesture = nullptr;
}

void InputGestureManager::update() {
    _gesture_info.IsDown = false;
    _gesture_info.IsUp = false;
    _gesture_info.IsDrag = false;

    const auto& input = engine().get<eng::Input>();
    if (input.is_touch_platform()) {
        // Without a usable touch the handlers hear nothing this frame.
        if (!read_touch()) return;
    } else {
        read_mouse();
    }

    if (_gesture_info.IsDown) DoDown();
    if (_gesture_info.IsDrag) DoDrag();
    if (_gesture_info.IsUp) DoUp();
}

bool InputGestureManager::pointer_over_control(Vec3 position) const {
    const auto* events = engine().find<eng::EventSystem>();
    return events && events->is_over_control(position);
}

bool InputGestureManager::read_touch() {
    const auto& input = engine().get<eng::Input>();
    const auto& touches = input.touches();
    if (touches.empty()) return false;

    const eng::Touch* touch = nullptr;
    for (const auto& t : touches) {
        if (t.finger_id == TouchId) {
            touch = &t;
            break;
        }
    }
    if (!touch) {
        // A new finger is taken up only at its start. One already moving when the followed finger
        // is gone must not begin a gesture halfway.
        if (touches.front().phase != eng::TouchPhase::Began) return false;
        touch = &touches.front();
        TouchId = touch->finger_id;
    }

    _gesture_info.ScreenPosition = Vec3{touch->position.x, touch->position.y, 0.0f};
    _gesture_info.DeltaPosition = Vec3{touch->delta_position.x, touch->delta_position.y, 0.0f};
    switch (touch->phase) {
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            _gesture_info.IsDrag = true;
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Canceled:
            _gesture_info.IsUp = true;
            // No finger is followed from here on, so the next one to begin can be adopted.
            TouchId = -1;
            break;
        case eng::TouchPhase::Began:
            // TouchId keeps this finger, but as no DoDown runs for it, its later drags and up are
            // dropped while ProcessingGesture is null.
            if (pointer_over_control(touch->position)) return false;
            _gesture_info.IsDown = true;
            break;
    }
    return true;
}

void InputGestureManager::read_mouse() {
    const auto& input = engine().get<eng::Input>();
    const Vec3 mouse{input.mouse_position().x, input.mouse_position().y, 0.0f};
    if (input.mouse_button_down(0)) {
        if (pointer_over_control(mouse)) return;
        _gesture_info.IsDown = true;
        _gesture_info.DeltaPosition = Vec3::zero();
        _gesture_info.ScreenPosition = mouse;
    }
    if (input.mouse_button_up(0)) {
        _gesture_info.IsUp = true;
        // The delta needs the previous ScreenPosition, so it is taken before the position is
        // overwritten.
        _gesture_info.DeltaPosition = mouse - _gesture_info.ScreenPosition;
        _gesture_info.ScreenPosition = mouse;
    }
    if (input.mouse_button(0)) {
        _gesture_info.IsDrag = true;
        _gesture_info.DeltaPosition = mouse - _gesture_info.ScreenPosition;
        _gesture_info.ScreenPosition = mouse;
    }
}

void InputGestureManager::DoDown() {
    // When no handler accepts the gesture this stays null, and DoDrag and DoUp do nothing until
    // the next down.
    ProcessingGesture = nullptr;
    for (InputGesture* g : _gestures) {
        if (g->IsGestureProcess(_gesture_info)) {
            ProcessingGesture = g;
            break;
        }
    }
    if (!ProcessingGesture) return;
    ClearTracePosition();
    _gesture_info.DeltaTime = 0.0;
    _gesture_info.DragDistance = Vec3::zero();
    ProcessingGesture->OnGestureDown(_gesture_info);
}

void InputGestureManager::DoDrag() {
    if (!ProcessingGesture) return;
    AddTracePosition(_gesture_info.ScreenPosition);
    _gesture_info.DeltaTime = GetTraceDeltaTime();
    _gesture_info.DragDistance = GetTraceVector(0, 0);
    ProcessingGesture->OnGestureDrag(_gesture_info);
}

void InputGestureManager::DoUp() {
    if (!ProcessingGesture) return;
    // The release position is not added to the trace, so time and distance are those of the last
    // drag, or zero if there was none.
    _gesture_info.DeltaTime = GetTraceDeltaTime();
    _gesture_info.DragDistance = GetTraceVector(0, 0);
    InputGesture* gesture = ProcessingGesture;
    gesture->OnGestureUp(_gesture_info);

    // A flick is a release whose last four steps point the way the whole trace does.
    const int count = static_cast<int>(_trace_position_queue.size());
    const Vec3 whole = eng::normalize(GetTraceVector(0, 0));
    // With 20 positions this runs from index 15 to 19, four steps. With five or fewer the start
    // clamps to 0 and both vectors are the same. The 0.9 below allows about 25 degrees between
    // them.
    const Vec3 last = eng::normalize(GetTraceVector(count - 5, 0));
    // The up handler may have unregistered and destroyed the handler already.
    if (eng::dot(whole, last) > 0.9f && ProcessingGesture == gesture) {
        gesture->OnGestureFlick(_gesture_info);
    }
    ProcessingGesture = nullptr;
}

// The start offset counts from the oldest position, the end offset back from the newest. An end
// outside the trace means the newest. The later position is always the one subtracted from, so the
// vector points forward in time.
Vec3 InputGestureManager::GetTraceVector(int start_index_ofs, int end_index_ofs) const {
    const int n = static_cast<int>(_trace_position_queue.size());
    if (n == 0) return Vec3::zero();
    const int s = std::clamp(start_index_ofs, 0, n - 1);
    int e = n - 1 - end_index_ofs;
    if (e < 0 || e >= n) e = n - 1;
    return _trace_position_queue[static_cast<size_t>(std::max(s, e))] -
           _trace_position_queue[static_cast<size_t>(std::min(s, e))];
}

float InputGestureManager::GetTraceDeltaTime() const {
    return std::accumulate(_trace_time_queue.begin(), _trace_time_queue.end(), 0.0f);
}

void InputGestureManager::ClearTracePosition() {
    _trace_position_queue.clear();
    _trace_time_queue.clear();
}

void InputGestureManager::AddTracePosition(Vec3 position) {
    _trace_position_queue.push_back(position);
    // Both queues grow and shrink together; the 21st position pushes the oldest pair out.
    _trace_time_queue.push_back(engine().time().delta_time());
    if (static_cast<std::int32_t>(_trace_position_queue.size()) > TRACE_QUE_COUNT) {
        _trace_position_queue.pop_front();
        _trace_time_queue.pop_front();
    }
}

}  // namespace game
