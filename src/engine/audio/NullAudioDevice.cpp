/*
 * Imitates playback without sound: a voice is a record of its parameters, a playing flag and a
 * position that end_frame() moves on. Voice ids index the vector directly, and find() turns away
 * ids that are out of range or not open, so calls on those do nothing.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace eng {

NullAudioDevice::~NullAudioDevice() {
    release_sources();
}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.open ? &v : nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::voice(VoiceId voice) const {
    return const_cast<NullAudioDevice*>(this)->find(voice);
}

bool NullAudioDevice::open_voice(VoiceId voice) {
    if (static_cast<size_t>(voice) >= voices_.size())
        voices_.resize(static_cast<size_t>(voice) + 1);
    // A reused id starts from defaults, with nothing left of its earlier voice.
    voices_[static_cast<size_t>(voice)] = Voice{};
    voices_[static_cast<size_t>(voice)].open = true;
    return true;
}

void NullAudioDevice::close_voice(VoiceId voice) {
    if (Voice* v = find(voice)) *v = Voice{};
}

void NullAudioDevice::set_voice(VoiceId voice, const VoiceParams& params) {
    Voice* v = find(voice);
    if (!v) return;
    // Only a different clip stops and rewinds; a new volume, pitch or loop flag leaves a playing
    // voice where it is.
    if (v->params.clip != params.clip) {
        v->playing = false;
        v->position = 0.0;
    }
    v->params = params;
}

void NullAudioDevice::play_voice(VoiceId voice) {
    if (Voice* v = find(voice); v && v->params.clip) {
        v->playing = true;
        v->position = 0.0;
    }
}

void NullAudioDevice::stop_voice(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
        v->position = 0.0;
    }
}

bool NullAudioDevice::voice_playing(VoiceId voice) const {
    const Voice* v = this->voice(voice);
    return v && v->playing;
}

void NullAudioDevice::end_frame() {
    const double dt = time_.unscaled_delta_time();
    for (Voice& v : voices_) {
        if (!v.playing || !v.params.clip) continue;
        const double length = v.params.clip->length_seconds();
        v.position += dt * std::max(0.0f, v.params.pitch);
        if (v.position < length) continue;
        if (v.params.loop && length > 0.0) {
            // Keeps the overshoot: 2.1 s into a 2 s clip goes on from about 0.1 s. A clip of
            // length zero stops instead, since fmod by zero gives NaN.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

}  // namespace eng
