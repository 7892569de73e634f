/*
 * Turns a click on the element into its `clicked` event.
 */
#include "engine/ui/PointerClickTrigger.h"

namespace eng {

void PointerClickTrigger::on_click(const PointerEvent&) {
    clicked.invoke(engine());
}

}  // namespace eng
