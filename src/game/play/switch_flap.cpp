/*
 * Finds the flap beside the trigger and gives it the stored rotation whenever a body enters.
 */
#include "game/play/switch_flap.h"

#include "engine/core/Node.h"

namespace game {

bool switch_flap::find_fin() {
    eng::Node* parent = node().parent();
    fin = parent ? parent->find_child("fin") : nullptr;
    return fin != nullptr;
}

void switch_flap::on_trigger_enter(eng::Node& other) {
    (void)other;
    if (fin) fin->set_rotation(rot);
}

}  // namespace game
