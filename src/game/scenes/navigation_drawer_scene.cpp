#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/play/CanvasMenu.h"
#include "game/play/MenuButtonController.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {

using eng::Placement;
using eng::Theme;

// The drawer slides in from the left edge, where the HUD's menu button sits; it is narrow
// enough for any window that is at least about as wide as it is high.
constexpr float kDrawerWidth = 560.0f;
constexpr float kPad = 28.0f;
constexpr float kDrawerRow = 68.0f;
constexpr float kDrawerGap = 12.0f;
constexpr float kInner = kDrawerWidth - 2.0f * kPad;

// Lays the drawer's rows out from the top down.
class Rows {
  public:
    explicit Rows(eng::Node& panel) : panel_(panel) {}

    // A new row of `height`; the control is `width` wide, its centre `x` from the drawer's.
    Placement next(float height, float width = kInner, float x = 0.0f) {
        centre_ = y_ + height * 0.5f;
        y_ += height + kDrawerGap;
        return same(height, width, x);
    }
    // Another control centred on the last row.
    Placement same(float height, float width, float x) const {
        return Placement::at({0.5f, 1.0f}, {width, height}, {x, -centre_});
    }
    void space(float extra) { y_ += extra; }
    eng::Node& panel() { return panel_; }

  private:
    eng::Node& panel_;
    float y_ = kPad;
    float centre_ = 0.0f;
};

void build_ball_count(Rows& rows, MenuButtonController& buttons) {
    eng::Node& panel = rows.panel();
    const float side = kDrawerRow;
    auto& caption = eng::make_text(panel, "Label_BallCount", "Balls",
                                   rows.next(kDrawerRow, kInner * 0.5f, -kInner * 0.25f),
                                   Theme::kBodySize, eng::TextAlign::MiddleLeft);
    caption.bold = true;
    const float right = kInner * 0.5f;
    bind_click(eng::make_button(panel, "Button_Ball_Plus", "+",
                                rows.same(side, side, right - side * 0.5f)),
               buttons);
    auto& count = eng::make_text(panel, "Text_BallCount", "1",
                                 rows.same(kDrawerRow, 70.0f, right - side - 45.0f), 38.0f);
    count.bold = true;
    bind_click(eng::make_button(panel, "Button_Ball_Minus", "-",
                                rows.same(side, side, right - side * 1.5f - 90.0f)),
               buttons);
}

}  // namespace

void build_navigation_drawer_scene(eng::Scene& scene) {
    eng::Node& root = eng::make_canvas(scene, "Canvas_Menu", 10);
    // Behind the drawer: the paused game, dimmed; a click on it closes the menu.
    eng::make_image(root, "menu_bg", Placement::stretch(), Theme::kDim);

    Placement drawer;
    drawer.anchor = {0.0f, 0.5f};
    drawer.pivot = {0.0f, 0.5f};
    drawer.size = {kDrawerWidth, eng::Canvas::kReferenceHeight - 2.0f * 16.0f};
    drawer.offset = {16.0f, 0.0f};
    eng::Node& panel = eng::make_panel(root, "Panel", drawer).node();

    auto& buttons = root.add_component<MenuButtonController>();
    Rows rows(panel);

    auto& title = eng::make_text(panel, "Text_Title", "Menu",
                                 rows.next(kDrawerRow, kInner * 0.6f, -kInner * 0.2f),
                                 Theme::kTitleSize, eng::TextAlign::MiddleLeft);
    title.bold = true;
    bind_click(eng::make_button(panel, "Button_Back", "Close",
                                rows.same(kDrawerRow - 8.0f, 150.0f, kInner * 0.5f - 75.0f),
                                eng::ButtonStyle::Secondary),
               buttons);
    rows.space(4.0f);

    build_ball_count(rows, buttons);
    eng::make_toggle(panel, "Toggle_Sound", "Rolling sound", rows.next(kDrawerRow));
    eng::make_toggle(panel, "Toggle_FPS", "Speed and frame rate", rows.next(kDrawerRow));
    rows.space(10.0f);

    bind_click(
        eng::make_button(panel, "Button_LoadInitial", "Built-in course", rows.next(kDrawerRow)),
        buttons);
    bind_click(eng::make_button(panel, "Button_Load", "Load course...", rows.next(kDrawerRow)),
               buttons);
    bind_click(eng::make_button(panel, "Button_EditMode", "Course editor", rows.next(kDrawerRow)),
               buttons);
    rows.space(10.0f);

    const float half = (kInner - kDrawerGap) * 0.5f;
    bind_click(eng::make_button(panel, "Button_Consent_Reset", "Ad privacy",
                                rows.next(kDrawerRow, half, -(half + kDrawerGap) * 0.5f),
                                eng::ButtonStyle::Secondary),
               buttons);
    bind_click(eng::make_button(panel, "Button_Exit", "Exit",
                                rows.same(kDrawerRow, half, (half + kDrawerGap) * 0.5f),
                                eng::ButtonStyle::Danger),
               buttons);

    // Rewarded ads are not offered; the menu hides this when it starts.
    bind_click(eng::make_button(panel, "Button_Reward", "Reward", rows.next(kDrawerRow)), buttons);

    root.add_component<CanvasMenu>();
}

}  // namespace game
