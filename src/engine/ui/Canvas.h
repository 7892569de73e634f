#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace eng {

// The root of a tree of controls. The layout is done on a reference screen 720 units high
// and as wide as the window's aspect makes it; a canvas unit is window height / 720 pixels.
// Canvases with a higher sort order are drawn later and take the pointer first; at equal
// order, a scene loaded later is on top, and inside a canvas later siblings are on top.
class Canvas : public Component {
  public:
    static constexpr float kReferenceHeight = 720.0f;  // canvas units, the window's height

    int sort_order = 0;

    // Screen pixels per canvas unit.
    float scale() const;
    // Width and height in canvas units.
    Vec2 size() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace eng
