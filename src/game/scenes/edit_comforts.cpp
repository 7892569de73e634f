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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

// Sizes and places in canvas units (a 720-unit-high screen). The top row continues after
// the mode toggles (which end 610 units from the left edge) with undo and redo; help and
// check stand left of the test-ball switch at the right.
constexpr Vec2 kRowButton{100.0f, 64.0f};
constexpr float kRowY = -kEdge - 48.0f;  // the centre line of the top row, from the top
constexpr float kUndoX = 628.0f + kRowButton.x * 0.5f;
constexpr float kRedoX = kUndoX + kRowButton.x + 8.0f;
constexpr Vec2 kCheckButton{140.0f, 64.0f};
constexpr float kCheckX = -kEdge - 170.0f - 8.0f - kCheckButton.x * 0.5f;  // from the right
constexpr Vec2 kHelpButton{64.0f, 64.0f};
constexpr float kHelpX = kCheckX - kCheckButton.x * 0.5f - 8.0f - kHelpButton.x * 0.5f;
constexpr float kRowText = 22.0f;

// Under the test-ball switch, clear of the camera-move toggles at the bottom right.
constexpr Vec2 kCheckPanel{420.0f, 300.0f};
constexpr Vec2 kHelpPanel{820.0f, 520.0f};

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
                        const char* caption, Vec2 anchor, Vec2 size, float x) {
    auto& b = hud::glass_button(canvas, name, caption, Placement::at(anchor, size, {x, kRowY}),
                                size.y * 0.5f, kRowText);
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
    eng::Node& panel =
        glass_panel(canvas, "Panel_Check",
                    Placement::at({1.0f, 1.0f}, kCheckPanel,
                                  {-kEdge - kCheckPanel.x * 0.5f, -120.0f - kCheckPanel.y * 0.5f}));
    auto& title = eng::make_text(panel, "Title", "COURSE CHECK",
                                 Placement::at({0.0f, 1.0f}, {260.0f, 40.0f}, {150.0f, -28.0f}),
                                 20.0f, eng::TextAlign::MiddleLeft);
    title.color = hud::kInkMuted;
    title.bold = true;
    panel_text(panel, Placement::stretch(20.0f), 19.0f)
        .node()
        .get_component<eng::RectTransform>()
        ->stretch(20.0f, 16.0f, 20.0f, 52.0f);
    auto& close = hud::glass_button(panel, "Button_Check_Close", "X",
                                    Placement::at({1.0f, 1.0f}, {44.0f, 44.0f}, {-30.0f, -28.0f}),
                                    22.0f, 20.0f);
    bind_click(close, buttons);
}

// One page of the help: its title and its two columns, filling the panel.
void help_page(eng::Node& panel, const char* name, const char* heading,
               std::span<const HelpLine> lines) {
    eng::Node& page = eng::make_rect(panel, name, Placement::stretch());
    auto& title =
        eng::make_text(page, "Title", heading,
                       Placement::at({0.5f, 1.0f}, {400.0f, 40.0f}, {0.0f, -36.0f}), 22.0f);
    title.color = hud::kInkMuted;
    title.bold = true;
    std::string keys;
    std::string actions;
    for (const HelpLine& l : lines) {
        keys += std::string(l.keys) + "\n";
        actions += std::string(l.action) + "\n";
    }
    // Keys right-aligned up to the middle, what they do from just after it.
    const Vec2 column{kHelpPanel.x * 0.5f - 40.0f, kHelpPanel.y - 150.0f};
    const float top = -70.0f - column.y * 0.5f;
    auto& key_text = panel_text(
        page, Placement::at({0.5f, 1.0f}, column, {-column.x * 0.5f - 20.0f, top}), 21.0f);
    key_text.set_text(keys);
    key_text.bold = true;
    key_text.align = eng::TextAlign::UpperRight;
    auto& action_text = panel_text(
        page, Placement::at({0.5f, 1.0f}, column, {column.x * 0.5f + 20.0f, top}), 21.0f);
    action_text.set_text(actions);
    action_text.node().set_name("Actions");
}

void build_help(eng::Node& canvas, ButtonControllerEdit& buttons) {
    eng::Node& panel = glass_panel(canvas, "Panel_Help", Placement::centre(kHelpPanel));
    panel.get_component<eng::UiImage>()->color = kHelpBack;
    // The editor shows the page for its platform when it opens the help.
    help_page(panel, "Help_Desktop", "DESKTOP SHORTCUTS", kHelpLines);
    help_page(panel, "Help_Touch", "TOUCH CONTROLS", kTouchHelpLines);
    auto& close = hud::glass_button(panel, "Button_Help_Close", "CLOSE",
                                    Placement::at({0.5f, 0.0f}, {160.0f, 56.0f}, {0.0f, 48.0f}),
                                    28.0f, kRowText);
    bind_click(close, buttons);
}

}  // namespace

void build_edit_comforts(eng::Scene& scene) {
    eng::Node* canvas = scene.root().find_child("Canvas");
    eng::Node* script = scene.root().find_child("Script");
    auto* buttons = canvas ? canvas->get_component<ButtonControllerEdit>() : nullptr;
    auto* edit = script ? script->get_component<Edit>() : nullptr;
    if (!buttons || !edit) return;

    row_button(*canvas, *buttons, "Button_Undo", "UNDO", {0.0f, 1.0f}, kRowButton, kUndoX);
    row_button(*canvas, *buttons, "Button_Redo", "REDO", {0.0f, 1.0f}, kRowButton, kRedoX);
    row_button(*canvas, *buttons, "Button_Help", "?", {1.0f, 1.0f}, kHelpButton, kHelpX);
    row_button(*canvas, *buttons, "Button_Check", "CHECK", {1.0f, 1.0f}, kCheckButton, kCheckX);
    build_check_panel(*canvas, *buttons);
    build_help(*canvas, *buttons);

    scene.create_node("CheckMarkers");
    eng::Node& store = scene.create_node("CheckMarkTemplates");
    const CheckMarkTemplates& marks = store.add_component<CheckMarkTemplateStore>().templates;
    edit->prefab_check_fall = &marks.fall;
    edit->prefab_check_stall = &marks.stall;
}

}  // namespace game
