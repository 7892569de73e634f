#include "engine/core/Engine.h"
#include "game/scenes/Scenes.h"

namespace game {

// One line per scene; each builder lives in a file of its own in this folder.
void register_scenes(eng::Engine& engine) {
    engine.scenes().register_scene("Openning", build_openning_scene);
}

}  // namespace game
