/*
 * Keeps the table of voice owners and the listener volume, and leaves the actual sound to the
 * derived device's virtual functions.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace eng {

AudioDevice::~AudioDevice() = default;

void AudioDevice::set_listener_volume(float volume) {
    listener_volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply_listener_volume(listener_volume_);
}

AudioDevice::VoiceId AudioDevice::create_voice(AudioSource& owner) {
    auto it = std::find(owners_.begin(), owners_.end(), nullptr);
    // The lowest free id is reused: with owners A, null, B it is 1. It is worked out before
    // push_back, which may invalidate the iterator.
    const VoiceId id = static_cast<VoiceId>(it - owners_.begin());
    if (it == owners_.end()) owners_.push_back(nullptr);
    // A failed open leaves the slot null, so it stays free for the next call.
    if (!open_voice(id)) return -1;
    owners_[static_cast<size_t>(id)] = &owner;
    return id;
}

void AudioDevice::destroy_voice(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= owners_.size()) return;
    if (!owners_[static_cast<size_t>(voice)]) return;
    close_voice(voice);
    owners_[static_cast<size_t>(voice)] = nullptr;
}

size_t AudioDevice::voice_count() const {
    return static_cast<size_t>(std::count_if(owners_.begin(), owners_.end(),
                                             [](const AudioSource* s) { return s != nullptr; }));
}

// Calls the virtual close_voice, so a derived device must call this from its own destructor; in
// the base destructor that override is already gone.
void AudioDevice::release_sources() {
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (AudioSource* s = owners_[i]) {
            close_voice(static_cast<VoiceId>(i));
            s->forget_device();
        }
    }
    owners_.clear();
}

}  // namespace eng
