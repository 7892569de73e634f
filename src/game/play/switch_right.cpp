/*
 * Stores the flap's start rotation with the turn applied in local space.
 */
#include "game/play/switch_right.h"

#include "engine/core/Node.h"

namespace game {

void switch_right::start() {
    if (find_fin()) rot = fin->rotation() * eng::Quat::angle_axis(TURN_DEGREES, eng::Vec3::up());
}

}  // namespace game
