/*
 * Lays out parameter panels from fixed measures, all in canvas units. A caller first makes the
 * frame for a number of rows, then fills it with slider groups and toggles by row index, and adds
 * the button pair at the bottom. Frame height and row positions come from the same constants, so
 * rows fit as long as their index stays below the count given to the frame. The functions keep no
 * state and do not check the index.
 */
#include "game/scenes/param_panel_layout.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"

namespace game::param_layout {

namespace {

using eng::Placement;
using eng::Theme;

// Narrow enough to leave most of the course in view beside it.
constexpr float kWidth = 470.0f;  // canvas units
constexpr float kPad = 20.0f;     // canvas units
constexpr float kTitle = 50.0f;   // canvas units
constexpr float kGap = 2.0f;      // canvas units between rows
constexpr float kFooter = 96.0f;  // canvas units for Decide / Cancel
// 470 - 2 * 20 = 430, the width that the parts of a slider group have to share.
constexpr float kInner = kWidth - 2.0f * kPad;
constexpr float kStepButton = 52.0f;
constexpr float kCaption = 100.0f;
constexpr float kValue = 66.0f;
constexpr float kCaptionSize = 26.0f;

// From the left edge of the row, centred vertically in it.
Placement in_row(float left, float width, float height) {
    return Placement::at({0.0f, 0.5f}, {width, height}, {left + width * 0.5f, 0.0f});
}

}  // namespace

// Row 0 is centred at 20 + 50 + 29 = 99 and each further row 60 lower, so row 1 is at 159. Callers
// negate the result, since y grows upwards from the panel's top anchor.
float row_centre(int row) {
    return kPad + kTitle + (kRowHeight + kGap) * static_cast<float>(row) + kRowHeight * 0.5f;
}

eng::Node& panel_frame(eng::Scene& scene, const char* canvas_name, const char* title, int rows) {
    eng::Node& canvas = eng::make_canvas(scene, canvas_name, kPanelOrder);
    // Three rows give 20 + 50 + 3 * 60 + 96 = 346.
    const float height = kPad + kTitle + (kRowHeight + kGap) * static_cast<float>(rows) + kFooter;
    // In the bottom right-hand corner: a short panel leaves the course above it free to
    // touch, where the knobs of a line or an elevator entry may be.
    Placement place;
    place.anchor = {1.0f, 0.0f};
    // With the pivot in the same corner as the anchor, a taller panel grows upwards and its bottom
    // edge stays put.
    place.pivot = {1.0f, 0.0f};
    place.size = {kWidth, height};
    place.offset = {-16.0f, 16.0f};
    eng::Node& panel = eng::make_panel(canvas, "Panel", place).node();
    eng::Text& t = eng::make_text(
        panel, "Title", title,
        Placement::at({0.5f, 1.0f}, {kInner, kTitle}, {0.0f, -(kPad + kTitle * 0.5f)}),
        Theme::kTitleSize);
    t.bold = true;
    return panel;
}

// Fills the row from left to right, with x as the left edge of the next part. A new or resized
// part must also enter the slider width, or the value label no longer ends at the row's right
// edge.
eng::Node& slider_group(eng::Node& panel, const char* group, const char* caption, int row) {
    eng::Node& g = eng::make_rect(
        panel, group, Placement::at({0.5f, 1.0f}, {kInner, kRowHeight}, {0.0f, -row_centre(row)}));
    float x = 0.0f;
    eng::make_text(g, "Caption", caption, in_row(x, kCaption, kRowHeight), kCaptionSize,
                   eng::TextAlign::MiddleLeft);
    x += kCaption;
    eng::make_button(g, "Button_Minus", "-", in_row(x, kStepButton, kStepButton),
                     eng::ButtonStyle::Secondary);
    x += kStepButton + 10.0f;
    // The slider gets what is left: 430 - 100 - 66 - 104 - 20 = 140. The last 20 are the two gaps
    // of 10 beside it.
    const float slider = kInner - kCaption - kValue - 2.0f * kStepButton - 20.0f;
    // Whole positions from 0 to 1 allow two values; a parameter with more needs its own range set
    // afterwards.
    eng::make_slider(g, "Slider", in_row(x, slider, kStepButton), 0.0f, 1.0f, true);
    x += slider + 10.0f;
    eng::make_button(g, "Button_Plus", "+", in_row(x, kStepButton, kStepButton),
                     eng::ButtonStyle::Secondary);
    x += kStepButton;
    eng::Text& value = eng::make_text(g, "Text_Value", "", in_row(x, kValue, kRowHeight),
                                      Theme::kBodySize, eng::TextAlign::MiddleRight);
    value.bold = true;
    return g;
}

eng::Toggle& toggle_row(eng::Node& panel, const char* name, const char* caption, int row) {
    return eng::make_toggle(
        panel, name, caption,
        Placement::at({0.5f, 1.0f}, {kInner, kRowHeight}, {0.0f, -row_centre(row)}));
}

void decide_cancel(eng::Node& panel) {
    const Placement button = Placement::centre({190.0f, Theme::kButtonHeight});
    eng::Button& decide =
        eng::make_button(panel, "Button_Decide", "Decide", button, eng::ButtonStyle::Primary);
    eng::Button& cancel =
        eng::make_button(panel, "Button_Cancel", "Cancel", button, eng::ButtonStyle::Secondary);
    // Both buttons were given the same centre, so without this layout they would lie on top of
    // each other. Side by side they take 190 + 20 + 190 = 400 of the 430 units.
    auto& row = panel.add_component<eng::RowLayout>();
    row.anchor = {0.5f, 0.0f};
    row.offset = {0.0f, kPad + Theme::kButtonHeight * 0.5f};
    row.spacing = 20.0f;
    row.items = {&decide.node(), &cancel.node()};
}

}  // namespace game::param_layout
