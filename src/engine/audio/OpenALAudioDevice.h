#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// Sound through OpenAL Soft on the default output. Sources are non-positional (the ball's
// rolling sound is heard the same wherever the camera is).
class OpenALAudioDevice : public AudioDevice {
  public:
    // nullptr when there is no output device to open; `error` says why.
    static std::unique_ptr<OpenALAudioDevice> open(std::string& error);
    ~OpenALAudioDevice() override;

    bool is_null() const override { return false; }
    void set_voice(VoiceId voice, const VoiceParams& params) override;
    void play_voice(VoiceId voice) override;
    void stop_voice(VoiceId voice) override;
    bool voice_playing(VoiceId voice) const override;
    // Frees the buffers of clips nobody holds any more.
    void end_frame() override;

  protected:
    bool open_voice(VoiceId voice) override;
    void close_voice(VoiceId voice) override;
    void apply_listener_volume(float volume) override;

  private:
    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
