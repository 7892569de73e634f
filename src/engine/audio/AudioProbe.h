#pragma once

#include <string>

namespace eng {

// What the machine shows of a sound output, read without opening anything: OpenAL's
// backends print every failure to the terminal (a dozen ALSA lines on a machine without a
// sound card), so it is asked only where it can find something.
struct AudioOutputSigns {
    std::string sdl_audio_driver;  // SDL_AUDIODRIVER as the user set it
    bool backends_chosen = false;  // ALSOFT_DRIVERS is set: the user picked OpenAL's backends
    bool sound_server = false;     // a PulseAudio or PipeWire socket
    bool sound_card = false;       // an ALSA playback device or OSS's /dev/dsp
};

AudioOutputSigns read_audio_output_signs();

// Why OpenAL is not worth asking, for the "Sound is off" line; empty when it is.
std::string why_no_audio_output(const AudioOutputSigns& signs);

}  // namespace eng
