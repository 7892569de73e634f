#include "engine/audio/AudioServices.h"

#include <memory>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Engine.h"

namespace eng {

void install_audio(Engine& engine) {
    if (!engine.config().is_headless) {
        std::string error;
        if (auto device = OpenALAudioDevice::open(error)) {
            engine.add<AudioDevice>(std::move(device));
            return;
        }
        engine.log().info("Sound is off: " + error);
    }
    auto& null_device = engine.add<AudioDevice>(std::make_unique<NullAudioDevice>(engine.time()));
    engine.alias<NullAudioDevice>(static_cast<NullAudioDevice&>(null_device));
}

}  // namespace eng
