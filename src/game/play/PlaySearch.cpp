/*
 * Finds named controls among a node's children and switches time and sound together for pausing.
 */
#include "game/play/PlaySearch.h"

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace game {

eng::Node* find_direct_child(const eng::Node* parent, std::string_view name) {
    if (parent) {
        for (const auto& child : parent->children()) {
            // A child waiting for destruction is still in the list and must not be handed out.
            if (!child->is_destroy_pending() && child->name() == name) return child.get();
        }
    }
    eng::log().warning("Not found objname:" + std::string(name));
    return nullptr;
}

void set_play_paused(eng::Engine& engine, bool paused) {
    const float level = paused ? 0.0f : 1.0f;
    engine.time().set_time_scale(level);
    // Without an audio device, pausing still stops time.
    if (auto* audio = engine.find<eng::AudioDevice>()) audio->set_listener_volume(level);
}

}  // namespace game
