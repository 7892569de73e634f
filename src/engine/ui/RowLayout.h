#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/UiElement.h"

namespace eng {

class Node;

// Lines up the active ones of `items` side by side, centred on a point of this node's
// rectangle, so that hiding one (a dialog without a Cancel button) closes the gap. Each
// item keeps its own size. The items are usually children of this node.
class RowLayout : public UiElement {
  public:
    std::vector<Node*> items;
    float spacing = 24.0f;
    // Centre of the row in this node's rectangle, 0..1 on each axis.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    bool vertical = false;  // a column, first item on top

    void layout() override;
};

}  // namespace eng
