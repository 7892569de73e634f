#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiImage.h"

// What a player sees of the controls on the screen, checked as a whole: nothing covers a
// control it does not belong to, nothing leaves the screen, every text can be read.
namespace game::test {

struct LayoutRules {
    float pixel_ratio = 1.0f;    // physical pixels per CSS pixel
    float min_text_css = 12.0f;  // CSS pixels
};

namespace layout_detail {

enum class Kind { Control, Text, Panel };

struct Item {
    const eng::Node* node;
    const eng::Canvas* canvas;
    eng::Rect rect;  // screen pixels; for a text, what its lines cover
    Kind kind;
};

inline bool is_within(const eng::Node* n, const eng::Node* ancestor) {
    for (; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

inline const eng::Node* control_above(const eng::Node& n) {
    for (const eng::Node* p = &n; p; p = p->parent()) {
        for (const auto& c : p->components()) {
            if (dynamic_cast<const eng::Selectable*>(c.get()) && c->enabled()) return p;
        }
    }
    return nullptr;
}

inline std::string path_of(const eng::Node& n) {
    std::string path = n.name();
    for (const eng::Node* p = n.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

inline std::string describe(const eng::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return buf;
}

// By more than half a pixel each way: touching edges are not an overlap.
inline bool overlap(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.x_max(), b.x_max()) - std::max(a.x, b.x);
    const float h = std::min(a.y_max(), b.y_max()) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

inline bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x_max() <= outer.x_max() + slack && inner.y_max() <= outer.y_max() + slack;
}

}  // namespace layout_detail

// The faults of what the loaded canvases show now, one line each; empty when there are
// none. Only what a player can see counts: a backdrop over the whole screen (a modal
// dialog's dimming) takes everything drawn before it out of play, and so does an opaque
// panel for what lies wholly under it.
inline std::vector<std::string> layout_faults(const eng::Engine& engine, const LayoutRules& rules) {
    using namespace layout_detail;
    const auto& input = engine.get<eng::Input>();
    const eng::Rect screen{0, 0, input.screen_width(), input.screen_height()};
    const auto& events = engine.get<eng::EventSystem>();
    events.run_layout();

    std::vector<std::string> faults;
    std::vector<Item> items;  // in drawing order, bottom first
    for (eng::UiElement* e : events.elements()) {
        const eng::Node& n = e->node();
        const auto* rt = n.get_component<eng::RectTransform>();
        const eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!canvas) continue;
        const eng::Rect r = e->screen_rect();
        if (dynamic_cast<const eng::Selectable*>(e)) {
            items.push_back({&n, canvas, r, Kind::Control});
        } else if (const auto* t = dynamic_cast<const eng::Text*>(e)) {
            if (!t->visible || t->text().empty() || t->color.a <= 0.0f) continue;
            eng::TextStyle style;
            style.size = t->font_size * canvas->scale();
            style.align = t->align;
            style.wrap = t->wrap;
            style.line_spacing = t->line_spacing;
            const eng::Rect ink = eng::text_ink_rect(
                r, t->text(), style, eng::TextMetrics::ui().measure(style.size, t->bold));
            items.push_back({&n, canvas, ink, Kind::Text});
            const float css = style.size / rules.pixel_ratio;
            if (css < rules.min_text_css - 0.01f) {
                faults.push_back(path_of(n) + ": text " + std::to_string(css) + " CSS px high");
            }
            if (!inside(ink, r, 2.0f)) {
                faults.push_back(path_of(n) + ": \"" + t->text() + "\" needs " + describe(ink) +
                                 ", more than its " + describe(r));
            }
        } else if (const auto* img = dynamic_cast<const eng::UiImage*>(e)) {
            if (!img->visible || !img->raycast_target || control_above(n)) continue;
            if (inside(screen, r, 1.0f)) {
                items.clear();  // under a backdrop
                continue;
            }
            const bool opaque = img->color.a >= 0.9f;
            if (opaque) {
                std::erase_if(items, [&](const Item& under) {
                    return !is_within(under.node, &n) && inside(under.rect, r, 0.0f);
                });
            }
            items.push_back({&n, canvas, r, Kind::Panel});
        }
    }

    for (const Item& i : items) {
        if (!inside(i.rect, screen)) {
            faults.push_back(path_of(*i.node) + " " + describe(i.rect) + " leaves the screen " +
                             describe(screen));
        }
        const eng::Node* control = control_above(*i.node);
        if (i.kind != Kind::Control && control) {
            const eng::Rect box = eng::screen_rect_of(*control);
            if (!inside(i.rect, box, 2.0f)) {
                faults.push_back(path_of(*i.node) + " " + describe(i.rect) +
                                 " sticks out of its control " + describe(box));
            }
        }
    }
    // What belongs to a control is judged with the control; a panel holds what lies on it.
    std::erase_if(items, [](const Item& i) {
        return i.kind != Kind::Control && control_above(*i.node) != nullptr;
    });
    for (size_t a = 0; a < items.size(); ++a) {
        for (size_t b = a + 1; b < items.size(); ++b) {
            const Item& x = items[a];
            const Item& y = items[b];
            if (is_within(x.node, y.node) || is_within(y.node, x.node)) continue;
            if (!overlap(x.rect, y.rect)) continue;
            faults.push_back(path_of(*x.node) + " " + describe(x.rect) + " overlaps " +
                             path_of(*y.node) + " " + describe(y.rect));
        }
    }
    return faults;
}

}  // namespace game::test
