#pragma once

#include <limits>

#include "engine/ui/UiElement.h"

namespace eng {

class Text;

// Makes its node as tall as a label in it needs: the label's lines, as the UI breaks them
// at the label's width, plus whatever the node keeps around the label (a title above it, a
// margin below), within a range. Anchor the node at a point and put its pivot at the edge
// that should stay where it is; the label is usually stretched over the node.
class FitToText : public UiElement {
  public:
    Text* text = nullptr;
    float min_height = 0.0f;                               // canvas units
    float max_height = std::numeric_limits<float>::max();  // canvas units

    void layout() override;
};

}  // namespace eng
