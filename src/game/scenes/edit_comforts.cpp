#include "game/scenes/edit_comforts.h"

#include <memory>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/editor/ButtonControllerEdit.h"
#include "game/editor/Edit.h"
#include "game/play/BaseButtonController.h"
#include "game/scenes/hud_style.h"

namespace game {

namespace {

using eng::Color;
using eng::Placement;
using eng::Vec2;
using hud::kEdge;

// Sizes and places in canvas units (a 720-unit-high screen). Undo, redo, help and check
// join the top row, which EditToolbarLayout places for the window's width.
constexpr Vec2 kRowButton{100.0f, 64.0f};
constexpr Vec2 kCheckButton{140.0f, 64.0f};
constexpr Vec2 kHelpButton{64.0f, 64.0f};
constexpr float kText = 24.0f;  // the least that reads on a phone

// Under the test-ball switch, clear of the camera-move toggles at the bottom right; as tall
// as its lines need.
constexpr float kCheckPanelWidth = 520.0f;
constexpr float kCheckPanelTop = 128.0f;  // from the top edge, below the top row
constexpr float kCheckTitle = 52.0f;      // over the figures
constexpr Vec2 kHelpPanel{900.0f, 540.0f};

// Marks of the check, in world units: red where balls left the course, amber where one
// stalled longest. Large enough to find among the rails (0.2 wide), see-through enough not
// to hide them.
constexpr float kFallMarkSize = 0.45f;
constexpr float kStallMarkSize = 0.55f;
constexpr Color kFallColour = Color::rgb8(230, 40, 40, 200);
constexpr Color kStallColour = Color::rgb8(255, 170, 20, 200);

// The help overlay: each shortcut beside what it does.
struct HelpLine {
    const char* keys;
    const char* action;
};
constexpr HelpLine kHelpLines[] = {
    {"Mouse wheel", "zoom (the slider follows)"},
    {"Right drag", "orbit around the target"},
    {"Middle drag", "pan"},
    {"Ctrl+Z", "undo"},
    {"Ctrl+Shift+Z, Ctrl+Y", "redo"},
    {"Ctrl+S", "save"},
    {"Ctrl+N", "new course"},
    {"Delete", "remove the last piece (add mode)"},
    {"1 to 5", "views XY, TOP, YZ, SIDE, ORBIT"},
    {"Escape", "close the topmost menu, panel or dialog"},
    {"F1", "show or hide this help"},
};
// What the same overlay says on a phone, where there are no keys to list.
constexpr HelpLine kTouchHelpLines[] = {
    {"Drag the course", "pan the view (ORBIT: turn it)"},
    {"Drag a knob or point", "shape the piece or the point"},
    {"Tap a marker", "edit that point or elevator (EDIT)"},
    {"Drag in CAMERA", "move the selected course camera"},
    {"+ and DELETE", "add a piece, remove the last one"},
    {"ZOOM", "closer or farther"},
    {"Back", "close the course menu, else leave"},
};
constexpr Color kHelpBack = Color::rgb8(16, 22, 34, 235);  // opaque enough to read over panels

struct CheckMarkTemplates {
    std::shared_ptr<eng::Mesh> sphere = eng::make_sphere_mesh(0.5f, 20, 10);
    eng::Template fall = mark("check_fall", kFallMarkSize, kFallColour);
    eng::Template stall = mark("check_stall", kStallMarkSize, kStallColour);

    eng::Template mark(const char* name, float size, Color c) const {
        return {name, [mesh = sphere, size, c](eng::Node& root) {
                    root.set_layer("EDIT");  // never in a thumbnail
                    root.set_local_scale({size, size, size});
                    auto& r = root.add_component<eng::MeshRenderer>(mesh, eng::Material::flat(c));
                    r.cast_shadows = false;
                }};
    }
};

// Keeps the marks' templates alive with the scene.
class CheckMarkTemplateStore : public eng::Component {
  public:
    CheckMarkTemplates templates;
};

eng::Button& row_button(eng::Node& canvas, ButtonControllerEdit& buttons, const char* name,
                        const char* caption, Vec2 anchor, Vec2 size) {
    auto& b =
        hud::glass_button(canvas, name, caption, Placement::at(anchor, size), size.y * 0.5f, kText);
    bind_click(b, buttons);
    return b;
}

eng::Node& glass_panel(eng::Node& canvas, const char* name, const Placement& place) {
    auto& back = eng::make_image(canvas, name, place, hud::kGlass, 18.0f);
    back.border_color = hud::kGlassBorder;
    back.border_width = 2.0f;
    back.node().set_active(false);
    return back.node();
}

eng::Text& panel_text(eng::Node& panel, const Placement& place, float size) {
    auto& text = eng::make_text(panel, "Text", "", place, size, eng::TextAlign::UpperLeft);
    text.color = hud::kInk;
    return text;
}

void build_check_panel(eng::Node& canvas, ButtonControllerEdit& buttons) {
    // EditToolbarLayout puts its top edge under the top row.
    Placement place;
    place.anchor = {1.0f, 1.0f};
    place.pivot = {1.0f, 1.0f};
    place.size = {kCheckPanelWidth, kCheckTitle + 2.0f * kText};
    place.offset = {-kEdge, -kCheckPanelTop};
    eng::Node& panel = glass_panel(canvas, "Panel_Check", place);
    auto& title = eng::make_text(panel, "Title", "COURSE CHECK",
                                 Placement::at({0.0f, 1.0f}, {300.0f, 40.0f}, {170.0f, -28.0f}),
                                 kText, eng::TextAlign::MiddleLeft);
    title.color = hud::kInkMuted;
    title.bold = true;
    eng::Text& text = panel_text(panel, Placement::stretch(), kText);
    text.node().get_component<eng::RectTransform>()->stretch(20.0f, 18.0f, 20.0f, kCheckTitle);
    // As tall as the figures need, never past the bottom of the screen.
    auto& fit = panel.add_component<eng::FitToText>();
    fit.text = &text;
    fit.min_height = kCheckTitle + 18.0f + kText;
    fit.max_height = eng::Canvas::kReferenceHeight - kCheckPanelTop - 2.0f * kEdge;
    auto& close = hud::glass_button(panel, "Button_Check_Close", "X",
                                    Placement::at({1.0f, 1.0f}, {48.0f, 48.0f}, {-32.0f, -28.0f}),
                                    24.0f, kText);
    bind_click(close, buttons);
}

// One page of the help: its title and its two columns, on the sheet.
void help_page(eng::Node& panel, const char* name, const char* heading,
               std::span<const HelpLine> lines) {
    eng::Node& page = eng::make_rect(panel, name, Placement::centre(kHelpPanel));
    auto& title =
        eng::make_text(page, "Title", heading,
                       Placement::at({0.5f, 1.0f}, {400.0f, 40.0f}, {0.0f, -40.0f}), kText);
    title.color = hud::kInkMuted;
    title.bold = true;
    std::string keys;
    std::string actions;
    for (const HelpLine& l : lines) {
        keys += std::string(l.keys) + "\n";
        actions += std::string(l.action) + "\n";
    }
    // Keys right-aligned in a column wide enough for the longest, what they do beside them;
    // neither wraps, so each key stays on the line of what it does.
    constexpr float kKeys = 310.0f;
    constexpr float kPad = 36.0f;
    constexpr float kGapX = 24.0f;
    const float height = kHelpPanel.y - 180.0f;
    const float top = -80.0f - height * 0.5f;
    auto& key_text = panel_text(
        page, Placement::at({0.0f, 1.0f}, {kKeys, height}, {kPad + kKeys * 0.5f, top}), kText);
    key_text.set_text(keys);
    key_text.bold = true;
    key_text.wrap = false;
    key_text.align = eng::TextAlign::UpperRight;
    const float actions_width = kHelpPanel.x - 2.0f * kPad - kKeys - kGapX;
    auto& action_text =
        panel_text(page,
                   Placement::at({0.0f, 1.0f}, {actions_width, height},
                                 {kPad + kKeys + kGapX + actions_width * 0.5f, top}),
                   kText);
    action_text.set_text(actions);
    action_text.wrap = false;
    action_text.node().set_name("Actions");
}

// The help covers the editor with a dimmed backdrop (the controls under it are out of play
// until CLOSE), with its sheet in the middle.
void build_help(eng::Node& canvas, ButtonControllerEdit& buttons) {
    auto& back = eng::make_image(canvas, "Panel_Help", Placement::stretch(), eng::Theme::kDim);
    eng::Node& panel = back.node();
    panel.set_active(false);
    auto& sheet = eng::make_image(panel, "Sheet", Placement::centre(kHelpPanel), kHelpBack, 18.0f);
    sheet.border_color = hud::kGlassBorder;
    sheet.border_width = 2.0f;
    sheet.raycast_target = false;  // a picture behind the pages; the backdrop takes the taps
    // The editor shows the page for its platform when it opens the help.
    help_page(panel, "Help_Desktop", "DESKTOP SHORTCUTS", kHelpLines);
    help_page(panel, "Help_Touch", "TOUCH CONTROLS", kTouchHelpLines);
    auto& close = hud::glass_button(
        panel, "Button_Help_Close", "CLOSE",
        Placement::at({0.5f, 0.5f}, {170.0f, 60.0f}, {0.0f, -kHelpPanel.y * 0.5f + 60.0f}), 30.0f,
        kText);
    bind_click(close, buttons);
}

}  // namespace

void build_edit_comforts(eng::Scene& scene) {
    eng::Node* canvas = scene.root().find_child("Canvas");
    eng::Node* script = scene.root().find_child("Script");
    auto* buttons = canvas ? canvas->get_component<ButtonControllerEdit>() : nullptr;
    auto* edit = script ? script->get_component<Edit>() : nullptr;
    if (!buttons || !edit) return;

    row_button(*canvas, *buttons, "Button_Undo", "UNDO", {0.0f, 1.0f}, kRowButton);
    row_button(*canvas, *buttons, "Button_Redo", "REDO", {0.0f, 1.0f}, kRowButton);
    row_button(*canvas, *buttons, "Button_Help", "?", {1.0f, 1.0f}, kHelpButton);
    row_button(*canvas, *buttons, "Button_Check", "CHECK", {1.0f, 1.0f}, kCheckButton);
    build_check_panel(*canvas, *buttons);
    build_help(*canvas, *buttons);

    scene.create_node("CheckMarkers");
    eng::Node& store = scene.create_node("CheckMarkTemplates");
    const CheckMarkTemplates& marks = store.add_component<CheckMarkTemplateStore>().templates;
    edit->prefab_check_fall = &marks.fall;
    edit->prefab_check_stall = &marks.stall;
}

}  // namespace game
