// The editor's two additive scenes: the add-piece chooser "EditAdd" and the file menu
// "EditMenu". Both dim the editor behind them with "menu_bg".

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/editor/CanvasEditAdd.h"
#include "game/editor/CanvasEditMenu.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {

using eng::Placement;
using eng::Theme;

// Above the editor's panel, below the message boxes and slot choosers they may open.
constexpr int kMenuOrder = 10;
constexpr float kMenuRow = 68.0f;  // canvas units
constexpr float kMenuGap = 12.0f;  // canvas units

struct Entry {
    const char* name;
    const char* caption;
    eng::ButtonStyle style;
};

// A titled column of buttons on a panel of `width`, centred on the panel.
eng::Node& button_column(eng::Node& canvas, const char* title, float width,
                         std::initializer_list<Entry> entries, Placement panel_place) {
    eng::Node& panel = eng::make_panel(canvas, "Panel", panel_place).node();
    auto& heading = eng::make_text(
        panel, "Text_Title", title,
        Placement::at({0.5f, 1.0f}, {width - 56.0f, kMenuRow}, {0, -24.0f - kMenuRow * 0.5f}),
        Theme::kTitleSize);
    heading.bold = true;
    auto& column = panel.add_component<eng::RowLayout>();
    column.vertical = true;
    column.spacing = kMenuGap;
    column.offset = {0.0f, -kMenuRow * 0.5f};
    for (const Entry& e : entries) {
        auto& b = eng::make_button(panel, e.name, e.caption,
                                   Placement::centre({width - 56.0f, kMenuRow}), e.style);
        column.items.push_back(&b.node());
    }
    return panel;
}

float column_height(size_t entries) {
    return 24.0f + kMenuRow + 16.0f + static_cast<float>(entries) * (kMenuRow + kMenuGap) + 24.0f;
}

}  // namespace

void build_edit_add_scene(eng::Scene& scene) {
    eng::Node& canvas = eng::make_canvas(scene, "Canvas_EditAdd", kMenuOrder);
    eng::make_image(canvas, "menu_bg", Placement::stretch(), Theme::kDim);
    const float width = 460.0f;
    button_column(canvas, "Add a piece", width,
                  {{"Button_Line", "Straight line", eng::ButtonStyle::Primary},
                   {"Button_Curve", "Curve", eng::ButtonStyle::Primary},
                   {"Button_Loop", "Loop", eng::ButtonStyle::Primary},
                   {"Button_Splitter", "Splitter", eng::ButtonStyle::Primary},
                   {"Button_ToElevator", "Into the elevator", eng::ButtonStyle::Primary},
                   {"Button_Cancel", "Cancel", eng::ButtonStyle::Secondary}},
                  Placement::centre({width, column_height(6)}));
    canvas.add_component<CanvasEditAdd>();
}

void build_edit_menu_scene(eng::Scene& scene) {
    eng::Node& canvas = eng::make_canvas(scene, "Canvas_EditMenu", kMenuOrder);
    // Behind the drawer: the stopped editor, dimmed; a click on it closes the menu.
    eng::make_image(canvas, "menu_bg", Placement::stretch(), Theme::kDim);
    const float width = 460.0f;
    // From the left edge, where the menu button sits, as the play menu does.
    Placement drawer;
    drawer.anchor = {0.0f, 0.5f};
    drawer.pivot = {0.0f, 0.5f};
    drawer.size = {width, column_height(6)};
    drawer.offset = {16.0f, 0.0f};
    button_column(canvas, "Course", width,
                  {{"Button_New", "New course", eng::ButtonStyle::Primary},
                   {"Button_Load", "Load...", eng::ButtonStyle::Primary},
                   {"Button_Save", "Save", eng::ButtonStyle::Primary},
                   {"Button_SaveAs", "Save as...", eng::ButtonStyle::Primary},
                   {"Button_Exit", "Back to play", eng::ButtonStyle::Danger},
                   {"Button_Back", "Close", eng::ButtonStyle::Secondary}},
                  drawer);
    canvas.add_component<CanvasEditMenu>();
}

}  // namespace game
