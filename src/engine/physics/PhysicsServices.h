#pragma once

namespace eng {

class Engine;

// Adds the PhysicsWorld (the same in headless runs: tests need real physics).
void install_physics(Engine& engine);

}  // namespace eng
