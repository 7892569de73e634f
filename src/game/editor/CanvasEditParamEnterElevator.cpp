#include "game/editor/CanvasEditParamEnterElevator.h"

#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

void CanvasEditParamEnterElevator::start() {
    script_edit = find_in_scenes<Edit>(engine(), "Script");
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
