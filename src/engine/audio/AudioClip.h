#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A sound in memory: 16-bit PCM, channels interleaved. Clips are shared between sources
// (std::shared_ptr) and never change after they are made.
class AudioClip {
  public:
    AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples);
    // Samples in -1..1 (clipped), turned into 16-bit PCM.
    static std::shared_ptr<AudioClip> from_float(std::string name, int sample_rate, int channels,
                                                 std::span<const float> samples);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frame_count() const { return samples_.size() / static_cast<size_t>(channels_); }
    double length_seconds() const {
        return static_cast<double>(frame_count()) / static_cast<double>(sample_rate_);
    }
    // Unique for the run; devices key their uploaded buffers by it.
    uint64_t id() const { return id_; }

  private:
    std::string name_;
    int sample_rate_;
    int channels_;
    std::vector<int16_t> samples_;
    uint64_t id_;
};

}  // namespace eng
