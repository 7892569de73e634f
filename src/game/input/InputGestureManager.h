#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/input/GestureInfo.h"
#include "game/input/InputGesture.h"
#include "game/input/SingletonComponent.h"

namespace game {

// Turns touches (on a phone) or the left mouse button into gestures and hands each
// gesture to exactly one registered handler. One finger is followed at a time.
class InputGestureManager : public SingletonComponent<InputGestureManager> {
  public:
    static constexpr std::int32_t TRACE_QUE_COUNT = 20;

    // Never claims the instance at creation: it is always found through Instance.
    void awake() override {}
    void update() override;

    // Handlers sorted by ascending Order; equal orders keep their registration order.
    std::vector<InputGesture*>& Gestures() { return _gestures; }
    void set_Gestures(std::vector<InputGesture*> gestures) { _gestures = std::move(gestures); }
    void RegisterGesture(InputGesture* gesture);
    void UnregisterGesture(InputGesture* gesture);
    // A handler that is going away: it must not be called again, not even mid-gesture.
    void forget_gesture(const InputGesture* gesture);

    const GestureInfo& gesture_info() const { return _gesture_info; }
    eng::Vec3 GetTraceVector(int start_index_ofs, int end_index_ofs) const;
    float GetTraceDeltaTime() const;
    void ClearTracePosition();
    void AddTracePosition(eng::Vec3 position);
    size_t trace_count() const { return _trace_position_queue.size(); }
    const InputGesture* processing_gesture() const { return ProcessingGesture; }
    std::int32_t touch_id() const { return TouchId; }

  private:
    bool read_touch();
    void read_mouse();
    bool pointer_over_control(eng::Vec3 position) const;
    void DoDown();
    void DoDrag();
    void DoUp();

    std::vector<InputGesture*> _gestures;
    GestureInfo _gesture_info;
    std::deque<eng::Vec3> _trace_position_queue;
    std::deque<float> _trace_time_queue;
    InputGesture* ProcessingGesture = nullptr;
    std::int32_t TouchId = 0;
};

}  // namespace game
