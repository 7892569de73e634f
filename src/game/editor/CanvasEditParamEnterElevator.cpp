#include "game/editor/CanvasEditParamEnterElevator.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamEnterElevator::start() {
    script_edit = find_script_edit(engine());
    Edit* e = script_edit;
    open(
        [e] {
            if (e) e->enterelevator_decide();
        },
        [e] {
            if (e) e->enterelevator_cancel();
        });
}

}  // namespace game
