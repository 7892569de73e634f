/*
 * Opens the panel with its decide and cancel handlers, without sliders.
 */
#include "game/editor/CanvasEditParamEnterElevator.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamEnterElevator::start() {
    open(&Edit::enterelevator_decide, &Edit::enterelevator_cancel);
}

}  // namespace game
