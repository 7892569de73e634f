#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace eng {

class Canvas;

// Where a control sits inside its parent's rectangle, in canvas units (pixels of a
// 720-pixel-high reference screen; see Canvas).
//
// The anchors pick a span of the parent's rectangle (0..1 on each axis, origin bottom-
// left); `size` is added to that span; `offset` moves the pivot away from the anchor point
// (the anchors blended by the pivot). With both anchors at one point, `size` is simply the
// size; with anchors (0,0)-(1,1) and size 0 the control fills its parent.
class RectTransform : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    Vec2 offset;

    // Anchored at one point of the parent, for instance {0.5, 1} for the top centre; the
    // pivot is that same point of the control unless given.
    RectTransform& place(Vec2 anchor, Vec2 control_size, Vec2 pivot_offset = {});
    // Fills the parent, keeping the margins (in canvas units).
    RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // In the canvas's units, origin at the canvas's bottom-left corner.
    Rect canvas_rect() const;
    // In screen pixels, origin bottom-left.
    Rect screen_rect() const;
    // The canvas this control belongs to, or none.
    Canvas* canvas() const;
};

// The rectangle of `node` in canvas units: its RectTransform's, or its parent's when it has
// none (a plain grouping node covers what its parent covers).
Rect canvas_rect_of(const Node& node);
Rect screen_rect_of(const Node& node);
// The scale from canvas units to screen pixels for `node`.
float canvas_scale_of(const Node& node);

}  // namespace eng
