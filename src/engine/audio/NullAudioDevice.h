#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class Time;

// No sound, every value kept: headless runs, CI and machines without an output device.
// A voice that does not loop stops when its clip would have ended (real time and pitch),
// so is_playing() reads as it would with sound.
class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(const Time& time) : time_(time) {}
    ~NullAudioDevice() override;

    bool is_null() const override { return true; }
    void set_voice(VoiceId voice, const VoiceParams& params) override;
    void play_voice(VoiceId voice) override;
    void stop_voice(VoiceId voice) override;
    bool voice_playing(VoiceId voice) const override;
    void end_frame() override;

    struct Voice {
        VoiceParams params;
        bool open = false;
        bool playing = false;
        double position = 0.0;  // seconds into the clip
    };
    // What the device was told for a voice, or nullptr.
    const Voice* voice(VoiceId voice) const;

  protected:
    bool open_voice(VoiceId voice) override;
    void close_voice(VoiceId voice) override;
    void apply_listener_volume(float) override {}

  private:
    Voice* find(VoiceId voice);
    const Time& time_;
    std::vector<Voice> voices_;
};

}  // namespace eng
