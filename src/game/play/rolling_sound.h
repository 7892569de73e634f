#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class AudioClip;
}

namespace game {

constexpr int ROLLING_SOUND_RATE = 22050;
constexpr int ROLLING_SOUND_FRAMES = 2 * ROLLING_SOUND_RATE;

// The rumble of a ball on steel rails, made at start-up rather than shipped as a file:
// filtered noise with a low body resonance and a slow grain, as a loop whose end runs into
// its start without a click. The same seed gives the same sound. Mono, -1..1.
std::vector<float> rolling_noise(int sample_rate, int frames, uint32_t seed);

// The ball template's clip `sound_se`, named "rolling".
std::shared_ptr<eng::AudioClip> make_rolling_sound(uint32_t seed = 0x5eedu);

}  // namespace game
