#pragma once

namespace eng {
class Engine;
}

namespace game {

// Points the course slots at the engine's data folder and the settings at its preferences
// store and clock. Call once after the engine is built, before any scene loads.
void attach_model_storage(eng::Engine& engine);

}  // namespace game
