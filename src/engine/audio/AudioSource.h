#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace eng {

class AudioClip;
class AudioDevice;

// Plays a clip through the engine's audio device. Every value is kept here whatever the
// device, so it reads back the same with the null device of headless runs. Disabling the
// component stops it, and a disabled source does not start playing.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    // 0..1 (clamped).
    float volume() const { return volume_; }
    void set_volume(float volume);
    // Playback rate: 1 as recorded, 2 an octave up. Negative values are taken as 0.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);

    // From the start of the clip; nothing happens without a clip or while disabled.
    void play();
    void stop();
    bool is_playing() const;

    void on_enable() override;
    void on_disable() override;

  private:
    friend class AudioDevice;
    bool ensure_voice();
    void push_params();
    void forget_device();

    AudioDevice* device_ = nullptr;
    int voice_ = -1;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
};

}  // namespace eng
