/*
 * Plays voices as OpenAL sources, with the id of a voice as its index in Impl's table. open()
 * builds the device and context and hands them over in an Impl, whose destructor releases whatever
 * was obtained. set_voice() attaches a clip's buffer, which is uploaded on first use and then
 * shared by id, and end_frame() deletes buffers whose clip has expired. The open voices hold their
 * clips, so a buffer in use is not deleted under them.
 */
#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <stdlib.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace eng {

struct OpenALAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Voice {
        ALuint source = 0;
        bool open = false;
        std::shared_ptr<const AudioClip> clip;
    };
    std::vector<Voice> voices;
    struct Buffer {
        ALuint buffer = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    // Keyed by clip id. The weak reference lets the cache notice the end of a clip without
    // prolonging its life.
    std::unordered_map<uint64_t, Buffer> buffers;

    Voice* find(VoiceId id) {
        if (id < 0 || static_cast<size_t>(id) >= voices.size()) return nullptr;
        Voice& v = voices[static_cast<size_t>(id)];
        return v.open ? &v : nullptr;
    }

    // Returns the cached buffer or uploads the samples. A failure gives 0 and is not cached.
    ALuint buffer_for(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip->id());
        if (it != buffers.end()) return it->second.buffer;
        ALuint buffer = 0;
        // OpenAL keeps an error until it is read, so a stale one would be blamed on the call
        // below.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& s = clip->samples();
        // The size is in bytes, not samples: 1000 samples are passed as 2000.
        alBufferData(buffer, format, s.data(), static_cast<ALsizei>(s.size() * sizeof(int16_t)),
                     clip->sample_rate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip->id()] = Buffer{buffer, clip};
        return buffer;
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, a context
    // should not be current when destroyed, and a device cannot be closed while it has contexts.
    ~Impl() {
        for (Voice& v : voices) {
            if (v.open) alDeleteSources(1, &v.source);
        }
        for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::open(std::string& error) {
    // A failure is said once, in the caller's "Sound is off" line, not also in OpenAL's own
    // words; a user who sets the level keeps it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "no audio output device";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "audio output could not be started";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
    // Done here, while impl_ and this class's overrides still exist; in the base destructor
    // virtual calls would no longer reach them.
    release_sources();
}

bool OpenALAudioDevice::open_voice(VoiceId voice) {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    // A position of zero relative to the listener stays at the listener, wherever that moves.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    auto& voices = impl_->voices;
    if (static_cast<size_t>(voice) >= voices.size()) voices.resize(static_cast<size_t>(voice) + 1);
    voices[static_cast<size_t>(voice)] = Impl::Voice{source, true, nullptr};
    return true;
}

void OpenALAudioDevice::close_voice(VoiceId voice) {
    if (Impl::Voice* v = impl_->find(voice)) {
        alSourceStop(v->source);
        alDeleteSources(1, &v->source);
        *v = Impl::Voice{};
    }
}

void OpenALAudioDevice::set_voice(VoiceId voice, const VoiceParams& params) {
    Impl::Voice* v = impl_->find(voice);
    if (!v) return;
    if (v->clip != params.clip) {
        // OpenAL does not accept a new buffer on a playing source, hence the stop first. Buffer 0
        // detaches the old one, and only after that is the old clip's reference dropped.
        alSourceStop(v->source);
        const ALuint buffer = params.clip ? impl_->buffer_for(params.clip) : 0;
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
        v->clip = params.clip;
    }
    alSourcei(v->source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcef(v->source, AL_GAIN, params.volume);
    // OpenAL refuses a pitch of 0; the smallest it takes is as good as silence.
    alSourcef(v->source, AL_PITCH, std::max(params.pitch, 1e-3f));
}

void OpenALAudioDevice::play_voice(VoiceId voice) {
    if (Impl::Voice* v = impl_->find(voice); v && v->clip) alSourcePlay(v->source);
}

void OpenALAudioDevice::stop_voice(VoiceId voice) {
    if (Impl::Voice* v = impl_->find(voice)) alSourceStop(v->source);
}

bool OpenALAudioDevice::voice_playing(VoiceId voice) const {
    Impl::Voice* v = impl_->find(voice);
    if (!v) return false;
    // The state is asked of OpenAL because a source that does not loop stops by itself at the end
    // of its clip.
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenALAudioDevice::end_frame() {
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenALAudioDevice::apply_listener_volume(float volume) {
    alListenerf(AL_GAIN, volume);
}

}  // namespace eng
