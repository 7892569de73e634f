#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

// Registers every scene of the game with the engine's scene manager.
void register_scenes(eng::Engine& engine);

// Scene builders, one file each.
void build_openning_scene(eng::Scene& scene);

}  // namespace game
