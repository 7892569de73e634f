#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace eng {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace eng

namespace game {

// On every ball: the rolling sound follows the horizontal speed, and a ball that has come
// to rest on the ground is sent below it, where the play controller's fall check finds it
// and puts it back into the elevator.
class ball : public eng::Component {
  public:
    // A ball lying on the ground has its centre at its radius, 0.125.
    static constexpr float REST_HEIGHT = 0.1251f;
    // Frames at or below REST_HEIGHT (in all, not in a row) after which the ball retires.
    static constexpr int32_t REST_FRAMES = 30;
    static constexpr float RETIRED_HEIGHT = -100.0f;

    std::shared_ptr<const eng::AudioClip> sound_se;
    int32_t stop_count = 0;
    eng::AudioSource* audio_src = nullptr;
    eng::Rigidbody* rb = nullptr;
    float min_rate = 1.0f;
    float max_rate = 4.0f;

    void start() override;
    void update() override;
};

}  // namespace game
