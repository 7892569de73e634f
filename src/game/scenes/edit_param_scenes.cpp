// The editor's parameter panels: those of the pieces it adds (line, curve, loop, splitter,
// elevator entry) and those of the point and elevator editors.

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Widgets.h"
#include "game/editor/CanvasEditParam.h"
#include "game/editor/CanvasEditParamCurve.h"
#include "game/editor/CanvasEditParamElevator.h"
#include "game/editor/CanvasEditParamEnterElevator.h"
#include "game/editor/CanvasEditParamLine.h"
#include "game/editor/CanvasEditParamLoop.h"
#include "game/editor/CanvasEditParamSplitter.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/param_panel_layout.h"

namespace game {

namespace {

// A row of explanation for the panels without sliders.
void hint(eng::Node& panel, const char* text, int row = 0) {
    // `row` counts from 0 at the top, and `row_centre` is negated because the offset runs down
    // from the top anchor. The text is one row high, so it fits the same grid as the sliders.
    eng::Text& t =
        eng::make_text(panel, "Text_Hint", text,
                       eng::Placement::at({0.5f, 1.0f}, {430.0f, param_layout::kRowHeight},
                                          {0.0f, -param_layout::row_centre(row)}),
                       24.0f);
    t.color = eng::Theme::kTextMuted;
}

}  // namespace

void build_edit_param_line_scene(eng::Scene& scene) {
    // The last argument is the number of rows, numbered from 0: with 2, the slider takes row 0 and
    // the hint row 1. Adding a row means raising this count too.
    eng::Node& panel = param_layout::panel_frame(scene, "EditParamLineCanvas", "Straight line", 2);
    param_layout::slider_group(panel, "Bank", "Bank", 0);
    hint(panel, "Drag the new point and its two knobs.", 1);
    param_layout::decide_cancel(panel);
    // The component goes on the panel's parent, not on the panel, and comes last, once the
    // controls it may look up exist. The builders below end the same way.
    panel.parent()->add_component<CanvasEditParamLine>();
}

void build_edit_param_curve_scene(eng::Scene& scene) {
    // Seven rows, 0 to 6, each used once. In the calls below the node name comes first and the
    // caption the player reads second, so "Degree" appears as "Turn".
    eng::Node& panel = param_layout::panel_frame(scene, "EditParamCurveCanvas", "Curve", 7);
    param_layout::slider_group(panel, "Degree", "Turn", 0);
    // The toggle fills a row of its own, so the sliders after it go on from row 2.
    param_layout::toggle_row(panel, "ToggleReverse", "Turn left", 1);
    param_layout::slider_group(panel, "Radius", "Radius", 2);
    param_layout::slider_group(panel, "Bank", "Bank", 3);
    param_layout::slider_group(panel, "Offset", "Climb", 4);
    param_layout::slider_group(panel, "RunwayPre", "Before", 5);
    param_layout::slider_group(panel, "RunwayPost", "After", 6);
    param_layout::decide_cancel(panel);
    panel.parent()->add_component<CanvasEditParamCurve>();
}

void build_edit_param_loop_scene(eng::Scene& scene) {
    eng::Node& panel = param_layout::panel_frame(scene, "EditParamLoopCanvas", "Loop", 2);
    param_layout::slider_group(panel, "Radius", "Radius", 0);
    // The node name "Offset" is also used on the curve panel, where its caption is "Climb"; a
    // change to one panel's caption does not carry over to the other.
    param_layout::slider_group(panel, "Offset", "Shift", 1);
    param_layout::decide_cancel(panel);
    panel.parent()->add_component<CanvasEditParamLoop>();
}

void build_edit_param_splitter_scene(eng::Scene& scene) {
    eng::Node& panel = param_layout::panel_frame(scene, "EditParamSplitterCanvas", "Splitter", 1);
    // No row is passed, so the hint takes the default row 0, the only one this panel has.
    hint(panel, "The rail splits into a left and a right exit.");
    param_layout::decide_cancel(panel);
    panel.parent()->add_component<CanvasEditParamSplitter>();
}

void build_edit_param_enter_elevator_scene(eng::Scene& scene) {
    eng::Node& panel =
        param_layout::panel_frame(scene, "EditParamEnterElevatorCanvas", "Into the elevator", 1);
    hint(panel, "Drag the two knobs to shape the way in.");
    param_layout::decide_cancel(panel);
    panel.parent()->add_component<CanvasEditParamEnterElevator>();
}

void build_edit_param_scene(eng::Scene& scene) {
    // The rows match those of the straight-line panel, but the canvas name and the component
    // differ, so the two panels stay separate.
    eng::Node& panel = param_layout::panel_frame(scene, "EditParamCanvas", "Point", 2);
    param_layout::slider_group(panel, "Bank", "Bank", 0);
    hint(panel, "Drag the point and its knobs.", 1);
    param_layout::decide_cancel(panel);
    panel.parent()->add_component<CanvasEditParam>();
}

void build_edit_param_elevator_scene(eng::Scene& scene) {
    eng::Node& panel = param_layout::panel_frame(scene, "EditParamElevatorCanvas", "Elevator", 2);
    // The hint below offers a knob for turning as well, so this slider is one of two ways to turn
    // the elevator.
    param_layout::slider_group(panel, "Direction", "Turn", 0);
    hint(panel, "Drag the elevator, or its knob to turn it.", 1);
    param_layout::decide_cancel(panel);
    panel.parent()->add_component<CanvasEditParamElevator>();
}

}  // namespace game
