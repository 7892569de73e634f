#include "game/scenes/edit_toolbar.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/hud_style.h"

namespace game {

namespace {

using eng::Vec2;
using hud::kEdge;

// Canvas units. The row's centre line, from the top edge.
constexpr float kRowY = -kEdge - 48.0f;
constexpr float kToolGap = 8.0f;
constexpr float kModesLeft = kEdge + 96.0f + 20.0f;  // after the menu button
constexpr float kButtonHeight = 64.0f;

// Centred `offset` away from `anchor` of the canvas, as Placement::at places.
void put(eng::Node& canvas, const char* name, Vec2 anchor, Vec2 size, Vec2 offset) {
    eng::Node* n = canvas.find_child(name);
    auto* rt = n ? n->get_component<eng::RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchor_min = anchor;
    rt->anchor_max = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->size = size;
    rt->offset = offset;
}

}  // namespace

void EditToolbarLayout::layout() {
    eng::Node& canvas = node();
    const auto* c = canvas.get_component<eng::Canvas>();
    if (!c) return;
    const bool one_row = c->size().x >= kOneRowWidth;

    const float mode_width = one_row ? 150.0f : 130.0f;
    float x = kModesLeft;
    for (const char* mode : {"ToggleModeAdd", "ToggleModeEdit", "ToggleModeCamera"}) {
        put(canvas, mode, {0.0f, 1.0f}, {mode_width, kButtonHeight},
            {x + mode_width * 0.5f, kRowY});
        x += mode_width + kToolGap;
    }
    const float modes_right = x - kToolGap;

    const Vec2 undo{100.0f, kButtonHeight};
    if (one_row) {
        const float left = modes_right + 18.0f;
        put(canvas, "Button_Undo", {0.0f, 1.0f}, undo, {left + undo.x * 0.5f, kRowY});
        put(canvas, "Button_Redo", {0.0f, 1.0f}, undo, {left + undo.x * 1.5f + kToolGap, kRowY});
    } else {
        // Centred under the modes, clear of the menu button above the left column.
        const float centre = (kModesLeft + modes_right) * 0.5f;
        const float y = kRowY - kButtonHeight - 8.0f;
        put(canvas, "Button_Undo", {0.0f, 1.0f}, undo, {centre - (undo.x + kToolGap) * 0.5f, y});
        put(canvas, "Button_Redo", {0.0f, 1.0f}, undo, {centre + (undo.x + kToolGap) * 0.5f, y});
    }

    // From the right edge: the test balls, check, help.
    const float balls_width = one_row ? 170.0f : 150.0f;
    const Vec2 check{140.0f, kButtonHeight};
    const Vec2 help{64.0f, kButtonHeight};
    float right = kEdge;
    put(canvas, "ToggleMarble", {1.0f, 1.0f}, {balls_width, kButtonHeight},
        {-right - balls_width * 0.5f, kRowY});
    right += balls_width + kToolGap;
    put(canvas, "Button_Check", {1.0f, 1.0f}, check, {-right - check.x * 0.5f, kRowY});
    right += check.x + kToolGap;
    put(canvas, "Button_Help", {1.0f, 1.0f}, help, {-right - help.x * 0.5f, kRowY});

    // The course check's panel hangs under the row, or under the second row's height when
    // there is one (it reaches left over the modes' column on a narrow window).
    if (eng::Node* panel = canvas.find_child("Panel_Check")) {
        if (auto* rt = panel->get_component<eng::RectTransform>()) {
            rt->offset.y = one_row ? -kEdge - 100.0f : -kEdge - 172.0f;
        }
    }
}

}  // namespace game
