/*
 * Gathers the RectTransforms of the active items, adds up their lengths and gaps, then walks from
 * one end writing each item's anchors, pivot and offset. Sizes are read but not changed.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void RowLayout::layout() {
    std::vector<RectTransform*> shown;
    float total = 0.0f;
    for (Node* n : items) {
        if (!n || !n->active_self()) continue;
        auto* rt = n->get_component<RectTransform>();
        if (!rt) continue;
        shown.push_back(rt);
        total += vertical ? rt->size.y : rt->size.x;
    }
    // With nothing shown, the unsigned `size() - 1` below would wrap round.
    if (shown.empty()) return;
    total += spacing * static_cast<float>(shown.size() - 1);
    // Two items 100 wide with spacing 24 total 224, so `at` starts at -112 and the centres land at
    // -62 and 62.
    float at = -total * 0.5f;
    for (RectTransform* rt : shown) {
        const float len = vertical ? rt->size.y : rt->size.x;
        rt->anchor_min = anchor;
        rt->anchor_max = anchor;
        rt->pivot = {0.5f, 0.5f};
        if (vertical) {
            rt->offset = {offset.x, offset.y - at - len * 0.5f};
        } else {
            rt->offset = {offset.x + at + len * 0.5f, offset.y};
        }
        at += len + spacing;
    }
}

}  // namespace eng
