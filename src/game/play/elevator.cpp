/*
 * Stacks boxes and frame pieces as children of the elevator node at start, and later returns the
 * boxes to those same heights.
 */
#include "game/play/elevator.h"

#include "engine/core/Node.h"
#include "engine/core/Template.h"

namespace game {

void elevator::start() {
    // 10 / 0.5 gives 20 levels, at heights 0 to 9.5.
    const int n = static_cast<int>(ELEVATOR_HEIGHT / ELEVATOR_WIDTH);
    if (n < 1) return;
    const eng::Vec3 p = node().position();
    const eng::Quat r = node().rotation();
    for (int i = 0; i < n; ++i) {
        const float y = ELEVATOR_WIDTH * static_cast<float>(i);
        if (prefab_box) eng::instantiate(*prefab_box, {p.x, y, p.z}, r, node());
        if (prefab_frame) {
            eng::instantiate(*prefab_frame, {p.x, y + ELEVATOR_FRAME_OFFSET, p.z}, r, node());
        }
    }
}

void elevator::Restart() {
    const eng::Vec3 p = node().position();
    int k = 0;
    for (const auto& child : node().children()) {
        // Frame pieces are children too; skipping them before `k` advances keeps the boxes 0.5
        // apart.
        if (!child->name().starts_with("elevator_box")) continue;
        child->set_position({p.x, ELEVATOR_WIDTH * static_cast<float>(k), p.z});
        ++k;
    }
}

}  // namespace game
