/*
 * Settles which audio device the engine gets. A headless engine goes straight to the null device;
 * otherwise OpenAL is opened only if the probe reports nothing against it, and a refusal is logged
 * before the null device takes its place.
 */
#include "engine/audio/AudioServices.h"

#include <memory>
#include <string>

#include "engine/audio/AudioProbe.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Engine.h"

namespace eng {

void install_audio(Engine& engine) {
    if (!engine.config().is_headless) {
        std::string why = why_no_audio_output(read_audio_output_signs());
        if (why.empty()) {
            // `why` is filled by whichever step refused, the probe or open().
            if (auto device = OpenALAudioDevice::open(why)) {
                engine.add<AudioDevice>(std::move(device));
                return;
            }
        }
        engine.log().info("Sound is off (" + why + ")");
    }
    install_null_audio(engine);
}

void install_null_audio(Engine& engine) {
    auto& null_device = engine.add<AudioDevice>(std::make_unique<NullAudioDevice>(engine.time()));
    engine.alias<NullAudioDevice>(static_cast<NullAudioDevice&>(null_device));
}

}  // namespace eng
