#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Widgets.h"

namespace eng {
class Button;
class Node;
class Toggle;
class ToggleGroup;
}  // namespace eng

namespace game::hud {

// The look of the controls that float over a course (the play HUD, the editor's panel):
// dark glass with light ink, which reads against the sky as well as against the ground.
inline constexpr eng::Color kGlass = eng::Color::rgb8(16, 22, 34, 150);
inline constexpr eng::Color kGlassBorder = eng::Color::rgb8(255, 255, 255, 90);
inline constexpr eng::Color kInk = eng::Color::rgb8(245, 247, 250);
inline constexpr eng::Color kInkMuted = eng::Color::rgb8(190, 200, 215);
inline constexpr eng::Color kLit = eng::Color::rgb8(25, 113, 194, 220);  // a toggle that is on
inline constexpr float kEdge = 28.0f;  // distance of the controls from the screen's edges

// A glass button with its caption in the child "Text"; `corner` rounds it (half its size
// makes a disc).
eng::Button& glass_button(eng::Node& parent, std::string name, std::string caption,
                          const eng::Placement& place, float corner, float text_size);
// A glass toggle: its face lights up while it is on; the caption is the child "Label".
eng::Toggle& glass_toggle(eng::Node& parent, std::string name, std::string caption,
                          const eng::Placement& place, eng::ToggleGroup* group, float text_size);

// Three bars in place of the caption, the usual sign for a menu.
void menu_glyph(eng::Button& button);

}  // namespace game::hud
