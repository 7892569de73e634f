/*
 * Holds a source's settings itself and mirrors them to a voice on the audio device, which
 * ensure_voice() finds and creates when first needed. The setters store first and then push the
 * whole parameter set, so values set before there is a voice reach it on creation.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSource::~AudioSource() {
    if (device_ && voice_ >= 0) device_->destroy_voice(voice_);
}

// Clearing both keeps the destructor, stop() and is_playing() from calling into the old device.
void AudioSource::forget_device() {
    device_ = nullptr;
    voice_ = -1;
}

bool AudioSource::ensure_voice() {
    if (!device_) device_ = engine().find<AudioDevice>();
    if (!device_) return false;
    if (voice_ < 0) {
        voice_ = device_->create_voice(*this);
        if (voice_ >= 0) push_params();
    }
    // A failed creation leaves voice_ negative, so the next on_enable() or play() tries again.
    return voice_ >= 0;
}

void AudioSource::push_params() {
    if (device_ && voice_ >= 0)
        device_->set_voice(voice_, VoiceParams{clip_, loop_, volume_, pitch_});
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    push_params();
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    push_params();
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    push_params();
}

void AudioSource::set_pitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    push_params();
}

void AudioSource::play() {
    if (!clip_ || !is_active_and_enabled() || !ensure_voice()) return;
    device_->play_voice(voice_);
}

void AudioSource::stop() {
    if (device_ && voice_ >= 0) device_->stop_voice(voice_);
}

bool AudioSource::is_playing() const {
    return device_ && voice_ >= 0 && device_->voice_playing(voice_);
}

void AudioSource::on_enable() {
    ensure_voice();
}

void AudioSource::on_disable() {
    stop();
}

}  // namespace eng
