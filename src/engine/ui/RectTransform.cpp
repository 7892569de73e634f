/*
 * Works out where a node lies by climbing the tree. canvas_rect_of() first asks for the parent's
 * rectangle, starting from the nearest canvas or, without one, from the whole screen, and then
 * applies the node's own anchors, size, pivot and offset. screen_rect_of() multiplies the result
 * by the canvas scale. Nothing is cached, so a changed field shows in the next query, and each
 * query walks the ancestors again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
Vec2 screen_size(const Engine& engine) {
    if (const auto* input = engine.find<Input>()) {
        return {input->screen_width(), input->screen_height()};
    }
    return {static_cast<float>(engine.config().window_width),
            static_cast<float>(engine.config().window_height)};
}

// The search starts at the node itself, so a node carrying a Canvas finds its own.
const Canvas* canvas_above(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (const auto* c = n->get_component<Canvas>()) return c;
    }
    return nullptr;
}
}  // namespace

RectTransform& RectTransform::place(Vec2 anchor, Vec2 control_size, Vec2 pivot_offset) {
    anchor_min = anchor;
    anchor_max = anchor;
    // Sharing the anchor's fraction keeps a corner control inside its parent: with {1, 1}, a 100
    // by 50 control in a 1280 by 720 parent starts at (1180, 670).
    pivot = anchor;
    size = control_size;
    offset = pivot_offset;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    pivot = {0.5f, 0.5f};
    // The anchors span the whole parent, so the margins come off as a negative size. In a parent
    // 400 wide, left 30 and right 10 give size -40 and offset 10: width 360, centre 210, left edge
    // 30.
    size = {-(left + right), -(bottom + top)};
    offset = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return *this;
}

Rect RectTransform::canvas_rect() const {
    return canvas_rect_of(node());
}
Rect RectTransform::screen_rect() const {
    return screen_rect_of(node());
}

Canvas* RectTransform::canvas() const {
    return const_cast<Canvas*>(canvas_above(node()));
}

float Canvas::scale() const {
    const Vec2 s = screen_size(engine());
    // A screen 1440 pixels high gives 2. One without height gives 1, which keeps size() from
    // dividing by zero.
    return s.y > 0 ? s.y / kReferenceHeight : 1.0f;
}

Vec2 Canvas::size() const {
    const Vec2 s = screen_size(engine());
    const float k = scale();
    // The height is fixed and the width follows the screen's shape: 2560 by 1440 gives 1280 by
    // 720.
    return {s.x / k, kReferenceHeight};
}

float canvas_scale_of(const Node& node) {
    if (const auto* c = canvas_above(node)) return c->scale();
    const Vec2 s = screen_size(node.engine());
    return s.y > 0 ? s.y / Canvas::kReferenceHeight : 1.0f;
}

Rect canvas_rect_of(const Node& node) {
    if (const auto* c = node.get_component<Canvas>()) {
        const Vec2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    Rect parent;
    if (node.parent() && canvas_above(*node.parent())) {
        parent = canvas_rect_of(*node.parent());
    } else {
        // With no canvas above the parent, the screen itself, in canvas units, stands in for the
        // parent's rectangle.
        const float k = canvas_scale_of(node);
        const Vec2 s = screen_size(node.engine());
        parent = {0, 0, s.x / k, s.y / k};
    }
    const auto* rt = node.get_component<RectTransform>();
    if (!rt) return parent;

    const float span_x0 = parent.x + parent.width * rt->anchor_min.x;
    const float span_x1 = parent.x + parent.width * rt->anchor_max.x;
    const float span_y0 = parent.y + parent.height * rt->anchor_min.y;
    const float span_y1 = parent.y + parent.height * rt->anchor_max.y;
    const float w = (span_x1 - span_x0) + rt->size.x;
    const float h = (span_y1 - span_y0) + rt->size.y;
    const float ref_x = span_x0 + (span_x1 - span_x0) * rt->pivot.x;
    const float ref_y = span_y0 + (span_y1 - span_y0) * rt->pivot.y;
    const float px = ref_x + rt->offset.x;
    const float py = ref_y + rt->offset.y;
    // Going back from the pivot by its share of the size gives the bottom-left corner.
    return {px - w * rt->pivot.x, py - h * rt->pivot.y, w, h};
}

Rect screen_rect_of(const Node& node) {
    const Rect r = canvas_rect_of(node);
    const float k = canvas_scale_of(node);
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

}  // namespace eng
