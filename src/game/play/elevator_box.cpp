/*
 * Drives a box upwards through its rigidbody and wraps it at the top.
 */
#include "game/play/elevator_box.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/elevator.h"

namespace game {

void elevator_box::start() {
    rb = node().get_component<eng::Rigidbody>();
}

void elevator_box::update() {
    if (rb) rb->set_velocity({0.0f, 1.0f, 0.0f});
    eng::Vec3 p = node().position();
    if (p.y >= elevator::ELEVATOR_HEIGHT - elevator::ELEVATOR_BOX_HEIGHT) {
        // Subtracting the full height keeps any overshoot: 9.93 becomes -0.07, so spacing
        // survives.
        p.y -= elevator::ELEVATOR_HEIGHT;
        node().set_position(p);
    }
}

}  // namespace game
