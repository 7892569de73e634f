/*
 * Records the flap's rotation at start, for the trigger to restore.
 */
#include "game/play/switch_left.h"

#include "engine/core/Node.h"

namespace game {

void switch_left::start() {
    if (find_fin()) rot = fin->rotation();
}

}  // namespace game
