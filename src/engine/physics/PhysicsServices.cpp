/*
 * Creates the physics world and hands its ownership to the given engine.
 */
#include "engine/physics/PhysicsServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void install_physics(Engine& engine) {
    engine.add(std::make_unique<PhysicsWorld>(engine));
}

}  // namespace eng
