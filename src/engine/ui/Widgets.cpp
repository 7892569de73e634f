/*
 * Builds ready-made controls as small node trees in the Theme's look. make_rect is the base: it
 * creates the child node and its RectTransform, and make_image and make_text add their component
 * on top. The composite makers take an image as the face, put the control on that same node
 * through add_faced, and hang captions and marks below it. Each returns a reference to the
 * component or node made, for the caller to adjust further.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace eng {

namespace {
// With `fill` set, only the margin counts, the same on all four sides; the anchor, pivot, size and
// offset are ignored.
void apply(RectTransform& rt, const Placement& p) {
    if (p.fill) {
        rt.stretch(p.margin, p.margin, p.margin, p.margin);
        return;
    }
    rt.anchor_min = p.anchor;
    rt.anchor_max = p.anchor;
    rt.pivot = p.pivot;
    rt.size = p.size;
    rt.offset = p.offset;
}

// Faces are tinted by state: a little lighter under the mouse, darker while pressed.
ColorBlock face_tints() {
    ColorBlock c;
    c.highlighted = {1.06f, 1.06f, 1.06f, 1.0f};
    c.pressed = {0.82f, 0.84f, 0.88f, 1.0f};
    // Keeps the face's colour but fades it to 0.45 of its alpha.
    c.disabled = {1.0f, 1.0f, 1.0f, 0.45f};
    return c;
}

// A control on the node of `face`, the image it tints by state.
template <class Control>
Control& add_faced(UiImage& face) {
    // The face and the control share one node, so the control has the face's rectangle.
    auto& c = face.node().add_component<Control>();
    c.target_graphic = &face;
    c.colors = face_tints();
    return c;
}
}  // namespace

Node& make_canvas(Scene& scene, std::string name, int sort_order) {
    Node& n = scene.create_node(std::move(name));
    n.add_component<Canvas>().sort_order = sort_order;
    return n;
}

Node& make_rect(Node& parent, std::string name, const Placement& place) {
    Node& n = parent.create_child(std::move(name));
    // Added before any other component, so whatever the callers put on this node finds its
    // RectTransform there.
    apply(n.add_component<RectTransform>(), place);
    return n;
}

UiImage& make_image(Node& parent, std::string name, const Placement& place, Color color,
                    float corner_radius) {
    Node& n = make_rect(parent, std::move(name), place);
    auto& img = n.add_component<UiImage>();
    img.color = color;
    img.corner_radius = corner_radius;
    return img;
}

UiImage& make_panel(Node& parent, std::string name, const Placement& place) {
    auto& img = make_image(parent, std::move(name), place, Theme::kPanel, Theme::kPanelRadius);
    img.border_color = Theme::kPanelBorder;
    img.border_width = 1.5f;
    img.shadow = Theme::kPanelShadow;
    return img;
}

Text& make_text(Node& parent, std::string name, std::string text, const Placement& place,
                float size, TextAlign align) {
    Node& n = make_rect(parent, std::move(name), place);
    auto& t = n.add_component<Text>(std::move(text));
    t.font_size = size;
    t.align = align;
    t.color = Theme::kText;
    return t;
}

Button& make_button(Node& parent, std::string name, std::string caption, const Placement& place,
                    ButtonStyle style) {
    Color face = Theme::kAccent;
    Color ink = Theme::kOnAccent;
    if (style == ButtonStyle::Secondary) {
        face = Theme::kSecondary;
        ink = Theme::kText;
    } else if (style == ButtonStyle::Danger) {
        // The ink stays kOnAccent: a danger button differs from the default one only in its face
        // colour.
        face = Theme::kDanger;
    }
    auto& img = make_image(parent, std::move(name), place, face, Theme::kControlRadius);
    if (style == ButtonStyle::Secondary) {
        img.border_color = Theme::kPanelBorder;
        img.border_width = 1.5f;
    }
    auto& b = add_faced<Button>(img);
    // The caption is a child of the face, inset by 8 units on each side.
    auto& t = make_text(img.node(), "Text", std::move(caption), Placement::stretch(8.0f),
                        Theme::kButtonTextSize);
    t.color = ink;
    t.bold = true;
    return b;
}

Toggle& make_toggle(Node& parent, std::string name, std::string caption, const Placement& place,
                    ToggleGroup* group) {
    auto& row = make_image(parent, std::move(name), place, Theme::kRow, Theme::kControlRadius);
    Node& n = row.node();
    auto& lit =
        make_image(n, "Highlight", Placement::stretch(), Theme::kAccentSoft, Theme::kControlRadius);
    lit.border_color = Theme::kAccent;
    lit.border_width = 2.5f;
    // The highlight, ring and dot are decoration and are left out of hit tests; the row's own
    // image keeps its default and takes the pointer.
    lit.raycast_target = false;

    // A filling row has no height of its own to read here, so 60 units stand in for it. The mark
    // and the label's inset are worked out from this figure and do not follow a later change of
    // size.
    const float h = place.fill ? 60.0f : place.size.y;
    const float mark = h * 0.46f;
    // A corner radius of half the side rounds the square into a circle. For h = 60 the ring is
    // 27.6 across with radius 13.8, and the dot inside it 13.8 across with radius 6.9.
    auto& ring = make_image(n, "Mark", Placement::at({0.0f, 0.5f}, {mark, mark}, {h * 0.55f, 0}),
                            Theme::kField, mark * 0.5f);
    ring.border_color = Theme::kFieldBorder;
    ring.border_width = 2.5f;
    ring.raycast_target = false;
    auto& dot = make_image(ring.node(), "Checkmark", Placement::centre({mark * 0.5f, mark * 0.5f}),
                           Theme::kAccent, mark * 0.25f);
    dot.raycast_target = false;

    auto& label = make_text(n, "Label", std::move(caption), Placement::stretch(), Theme::kBodySize,
                            TextAlign::MiddleLeft);
    // Not checked for null, because make_text goes through make_rect, which adds a RectTransform
    // to every node it makes.
    auto& lrt = *label.node().get_component<RectTransform>();
    // Replaces the placement given above so that the text starts clear of the ring: its offset,
    // half its width and a gap of 16. For h = 60 that is 33 + 13.8 + 16 = 62.8 units.
    lrt.stretch(h * 0.55f + mark * 0.5f + 16.0f, 0, 12.0f, 0);
    // A caption too long for the row stays on one line.
    label.wrap = false;

    auto& t = add_faced<Toggle>(row);
    t.graphic = &dot;
    t.highlight = &lit;
    // A new toggle is off but a new image is visible, so both marks are hidden by hand to agree
    // with the state.
    dot.visible = false;
    lit.visible = false;
    // Joins once the graphics are wired and hidden, so a group never gets a half-built toggle. A
    // null group leaves the toggle independent.
    if (group) t.set_group(group);
    return t;
}

Slider& make_slider(Node& parent, std::string name, const Placement& place, float min_value,
                    float max_value, bool whole_numbers) {
    Node& n = make_rect(parent, std::move(name), place);
    // Unlike the other controls, this one sits on a bare rectangle with no face image and no state
    // tints; only its own colours are set. The starting value is left for the caller to set.
    auto& s = n.add_component<Slider>();
    s.set_whole_numbers(whole_numbers);
    s.set_range(min_value, max_value);
    s.fill_color = Theme::kAccent;
    s.handle_border = Theme::kAccent;
    return s;
}

InputField& make_input_field(Node& parent, std::string name, const Placement& place,
                             std::string text, std::string placeholder) {
    auto& img = make_image(parent, std::move(name), place, Theme::kField, Theme::kControlRadius);
    img.border_color = Theme::kFieldBorder;
    img.border_width = 2.0f;
    auto& f = add_faced<InputField>(img);
    // Filled in before the caller receives the field, so no listener of the caller's can hear this
    // first text.
    f.set_text(std::move(text));
    f.placeholder = std::move(placeholder);
    f.text_color = Theme::kText;
    f.caret_color = Theme::kAccent;
    return f;
}

}  // namespace eng
