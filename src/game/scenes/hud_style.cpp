/*
 * Restyles the engine's stock buttons and toggles as glass controls. The engine's factory first
 * builds the widget and its child nodes; the functions here then recolour its face and look up the
 * children by name to adjust the caption. A menu glyph is applied last, to a button that is
 * already finished.
 */
#include "game/scenes/hud_style.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace game::hud {

namespace {
// Sets only fill, rounding and border; size and position stay as the widget's placement gave them.
void glass_face(eng::UiImage& face, float corner) {
    face.color = kGlass;
    face.corner_radius = corner;
    face.border_color = kGlassBorder;
    face.border_width = 2.0f;
}
}  // namespace

eng::Button& glass_button(eng::Node& parent, std::string name, std::string caption,
                          const eng::Placement& place, float corner, float text_size) {
    auto& button = eng::make_button(parent, std::move(name), std::move(caption), place);
    glass_face(*button.target_graphic, corner);
    if (auto* label = button.node().find_child("Text")) {
        auto* t = label->get_component<eng::Text>();
        t->color = kInk;
        t->font_size = text_size;
        t->wrap = false;
    }
    return button;
}

eng::Toggle& glass_toggle(eng::Node& parent, std::string name, std::string caption,
                          const eng::Placement& place, eng::ToggleGroup* group, float text_size) {
    auto& toggle = eng::make_toggle(parent, std::move(name), std::move(caption), place, group);
    eng::Node& n = toggle.node();
    // Half the height gives fully round ends: a toggle 64 high gets a radius of 32.
    const float corner = place.size.y * 0.5f;
    glass_face(*toggle.target_graphic, corner);
    if (toggle.highlight) {
        toggle.highlight->color = kLit;
        toggle.highlight->border_color = eng::Color::rgb8(255, 255, 255, 160);
        // Same radius as the face, so the lit shape keeps to its round ends.
        toggle.highlight->corner_radius = corner;
    }
    // The lit face says "on"; the round mark of the light panels is not needed here.
    if (eng::Node* mark = n.find_child("Mark")) mark->set_active(false);
    if (eng::Node* label = n.find_child("Label")) {
        auto* t = label->get_component<eng::Text>();
        t->color = kInk;
        t->font_size = text_size;
        t->bold = true;
        t->align = eng::TextAlign::MiddleCenter;
        label->get_component<eng::RectTransform>()->stretch(6.0f, 0, 6.0f, 0);
    }
    return toggle;
}

void menu_glyph(eng::Button& button) {
    if (auto* label = button.node().find_child("Text")) label->set_active(false);
    // The bars' centres lie at -12, 0 and 12; at 5 high each, that leaves gaps of 7.
    for (int i = -1; i <= 1; ++i) {
        auto& bar = eng::make_image(button.node(), "Bar",
                                    eng::Placement::centre({38, 5}, {0, 12.0f * i}), kInk, 2.5f);
        // The bars let the pointer through, so a press on one still reaches the button beneath.
        bar.raycast_target = false;
    }
}

}  // namespace game::hud
