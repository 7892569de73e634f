#pragma once

namespace eng {
class Engine;
}

namespace game {

// Registers every scene of the game with the engine's scene manager.
void register_scenes(eng::Engine& engine);

}  // namespace game
