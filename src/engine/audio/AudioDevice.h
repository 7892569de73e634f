#pragma once

#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace eng {

class AudioClip;
class AudioSource;

// What a source asks the output to play.
struct VoiceParams {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
};

// The sound output. Audio sources play through voices of the device; the listener volume
// scales everything (0 mutes). Sound runs on real time: the time scale does not pause it.
class AudioDevice : public Subsystem {
  public:
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    float listener_volume() const { return listener_volume_; }
    // Clamped to 0..1.
    void set_listener_volume(float volume);
    // True for the device that keeps values but makes no sound (headless, no output).
    virtual bool is_null() const = 0;

    // Voices, for AudioSource. A voice keeps its params until they are set again.
    using VoiceId = int;
    VoiceId create_voice(AudioSource& owner);
    void destroy_voice(VoiceId voice);
    virtual void set_voice(VoiceId voice, const VoiceParams& params) = 0;
    // Starts from the beginning of the clip.
    virtual void play_voice(VoiceId voice) = 0;
    virtual void stop_voice(VoiceId voice) = 0;
    virtual bool voice_playing(VoiceId voice) const = 0;
    size_t voice_count() const;

  protected:
    AudioDevice() = default;
    virtual bool open_voice(VoiceId voice) = 0;
    virtual void close_voice(VoiceId voice) = 0;
    virtual void apply_listener_volume(float volume) = 0;
    // Sources still alive when the device goes are told to forget it.
    void release_sources();

  private:
    float listener_volume_ = 1.0f;
    std::vector<AudioSource*> owners_;  // by voice id; nullptr for free ids
};

}  // namespace eng
