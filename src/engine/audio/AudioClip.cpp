/*
 * Builds clips from 16-bit samples or from floats; from_float converts and then uses the
 * constructor, so both ways share its checks and id counter.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace eng {
namespace {
// Atomic, so that clips made on different threads still get distinct ids.
std::atomic<uint64_t> next_clip_id{1};
}

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sample_rate_(sample_rate),
      channels_(channels),
      samples_(std::move(samples)),
      id_(next_clip_id++) {
    if (sample_rate_ <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip must be mono or stereo");
    // Drops an incomplete last frame: 7 stereo samples become 6. The channel check has to come
    // first, as zero channels would divide by zero here.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::from_float(std::string name, int sample_rate, int channels,
                                                 std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // std::clamp lets NaN through, so non-finite samples become silence first. Full scale maps
        // to 32767 and -32767.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return static_cast<int16_t>(std::lround(c * 32767.0f));
    });
    return std::make_shared<AudioClip>(std::move(name), sample_rate, channels, std::move(pcm));
}

}  // namespace eng
