#pragma once

namespace eng {
class Button;
class Node;
class Scene;
class Toggle;
}  // namespace eng

// The look of the editor's parameter panels: one panel at the right-hand edge of the screen,
// leaving the course and its preview in view, with a title, rows of slider groups, optional
// toggles and the Decide / Cancel pair at the bottom.
namespace game::param_layout {

// Canvas units of one row of the panel (a slider group or a toggle). Rows are packed
// tight enough that the seven rows of the curve's panel stay below the editor's top row.
inline constexpr float kRowHeight = 58.0f;
// Stacked above the editor's own panel, below the dialogs.
inline constexpr int kPanelOrder = 50;

// The canvas `canvas_name` with its "Panel", sized for `rows` rows under the title `title`.
// Returns the panel; the component goes on the canvas (the panel's parent).
eng::Node& panel_frame(eng::Scene& scene, const char* canvas_name, const char* title, int rows);

// Slider group `group` in row `row` (0 at the top): a caption, "Button_Minus", "Slider",
// "Button_Plus" and the value label "Text_Value". The slider takes whole positions.
eng::Node& slider_group(eng::Node& panel, const char* group, const char* caption, int row);

// Canvas units from the top of the panel down to the centre of row `row`.
float row_centre(int row);

// A toggle named `name` in row `row`.
eng::Toggle& toggle_row(eng::Node& panel, const char* name, const char* caption, int row);

// "Button_Decide" and "Button_Cancel" along the bottom.
void decide_cancel(eng::Node& panel);

}  // namespace game::param_layout
