#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/construct/Constract.h"
#include "game/editor/ButtonControllerEdit.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/Edit.h"
#include "game/input/InputGestureManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/course_templates.h"
#include "game/scenes/edit_comforts.h"
#include "game/scenes/edit_toolbar.h"
#include "game/scenes/editing_templates.h"
#include "game/scenes/hud_style.h"
#include "game/scenes/world_parts.h"
#include "game/ui/CameraAspect.h"
#include "game/ui/Capture.h"

namespace game {

namespace {

using eng::Placement;
using eng::Vec2;
using hud::kEdge;

// The panel floats over the course in the look of the play HUD. Left column: the view
// buttons, or in the camera mode the course cameras with add and delete beside them; top:
// the menu, the three modes and the test balls; bottom left: the zoom; bottom right: the
// add and delete buttons of the add mode, or the camera-move types of the camera mode.
// Sizes and places in canvas units (a 720-unit-high screen).
constexpr float kMenuSize = 96.0f;
constexpr Vec2 kColumnCell{96.0f, 60.0f};
constexpr float kColumnTop = kEdge + kMenuSize + 20.0f;  // from the top edge
constexpr float kColumnStep = 68.0f;
constexpr float kColumnX = kEdge + kColumnCell.x * 0.5f;
constexpr Vec2 kModeCell{150.0f, 64.0f};
constexpr float kTopRowY = -kEdge - kMenuSize * 0.5f;
constexpr float kSmallText = 24.0f;  // the least that reads on a phone

// The centre of row `row` of the left column, seen from the top-left corner.
Vec2 column_cell(int row, float x = kColumnX) {
    return {x, -(kColumnTop + kColumnCell.y * 0.5f + kColumnStep * static_cast<float>(row))};
}

eng::Button& dispatched(eng::Button& button, ButtonControllerEdit& dispatcher) {
    bind_click(button, dispatcher);
    return button;
}

void build_view_buttons(eng::Node& canvas, ButtonControllerEdit& buttons) {
    struct View {
        const char* name;
        const char* caption;
    };
    const View views[] = {{"Button_view_xy", "XY"},          {"Button_view_xz", "TOP"},
                          {"Button_view_yz", "YZ"},          {"Button_view_side", "SIDE"},
                          {"Button_view_rotation", "ORBIT"}, {"Button_view_reset", "RESET"}};
    int row = 0;
    for (const View& v : views) {
        auto& b = hud::glass_button(canvas, v.name, v.caption,
                                    Placement::at({0.0f, 1.0f}, kColumnCell, column_cell(row++)),
                                    18.0f, kSmallText);
        b.node().set_tag("ugui_view_change");
        dispatched(b, buttons);
    }
}

void build_camera_controls(eng::Node& canvas, eng::ToggleGroup& cameras, eng::ToggleGroup& moves) {
    for (int i = 0; i < Edit::rail_cam_max; ++i) {
        auto& t = hud::glass_toggle(canvas, Edit::rail_cam_button_name[static_cast<size_t>(i)],
                                    "CAM " + std::to_string(i + 1),
                                    Placement::at({0.0f, 1.0f}, kColumnCell, column_cell(i)),
                                    &cameras, kSmallText);
        t.node().set_active(false);
    }
    // Beside the toggles; the controller moves them to the row they belong to.
    const float beside = kColumnX + kColumnCell.x + 12.0f;
    const Vec2 small{72.0f, kColumnCell.y};
    hud::glass_button(canvas, "Button_cam_add", "+",
                      Placement::at({0.0f, 1.0f}, small, column_cell(1, beside - 12.0f)), 18.0f,
                      34.0f)
        .node()
        .set_active(false);
    hud::glass_button(canvas, "Button_cam_del", "DEL",
                      Placement::at({0.0f, 1.0f}, small, column_cell(0, beside - 12.0f)), 18.0f,
                      kSmallText)
        .node()
        .set_active(false);

    struct Move {
        const char* name;
        const char* caption;
    };
    const Move kinds[] = {{"Toggle_Cam_move_height", "HEIGHT"},
                          {"Toggle_Cam_move_forward", "FORWARD"},
                          {"Toggle_Cam_move_rotate", "TURN"}};
    const Vec2 cell{170.0f, 60.0f};
    int row = 2;
    for (const Move& m : kinds) {
        auto& t = hud::glass_toggle(
            canvas, m.name, m.caption,
            Placement::at({1.0f, 0.0f}, cell,
                          {-kEdge - cell.x * 0.5f,
                           kEdge + cell.y * 0.5f + 68.0f * static_cast<float>(row--)}),
            &moves, kSmallText);
        t.node().set_tag("ugui_cammove_change");
        t.node().set_active(false);
    }
}

void build_zoom(eng::Node& canvas) {
    const Vec2 chip{420.0f, 64.0f};
    const Vec2 centre{kEdge + chip.x * 0.5f, kEdge + chip.y * 0.5f};
    auto& back = eng::make_image(canvas, "ZoomBack", Placement::at({0.0f, 0.0f}, chip, centre),
                                 hud::kGlass, chip.y * 0.5f);
    back.border_color = hud::kGlassBorder;
    back.border_width = 2.0f;
    back.raycast_target = false;
    auto& caption =
        eng::make_text(back.node(), "Caption", "ZOOM",
                       Placement::at({0.0f, 0.5f}, {90.0f, chip.y}, {62.0f, 0.0f}), kSmallText);
    caption.color = hud::kInkMuted;
    caption.bold = true;
    auto& slider = eng::make_slider(
        canvas, "Slider",
        Placement::at({0.0f, 0.0f}, {290.0f, chip.y}, {kEdge + 110.0f + 145.0f, centre.y}), 0.0f,
        1.0f, true);
    slider.track_color = eng::Color::rgb8(255, 255, 255, 70);
}

void build_canvas(eng::Scene& scene) {
    eng::Node& canvas = eng::make_canvas(scene, "Canvas");
    auto& buttons = canvas.add_component<ButtonControllerEdit>();
    auto& modes = canvas.add_component<eng::ToggleGroup>();
    auto& cameras = canvas.add_component<eng::ToggleGroup>();
    auto& moves = canvas.add_component<eng::ToggleGroup>();

    hud::menu_glyph(
        dispatched(hud::glass_button(canvas, "Button_Menu", "MENU",
                                     Placement::at({0.0f, 1.0f}, {kMenuSize, kMenuSize},
                                                   {kEdge + kMenuSize * 0.5f, kTopRowY}),
                                     kMenuSize * 0.5f, 20.0f),
                   buttons));

    struct Mode {
        const char* name;
        const char* caption;
    };
    const Mode mode_toggles[] = {
        {"ToggleModeAdd", "ADD"}, {"ToggleModeEdit", "EDIT"}, {"ToggleModeCamera", "CAMERA"}};
    // EditToolbarLayout places the top row for the window's width.
    for (const Mode& m : mode_toggles) {
        hud::glass_toggle(canvas, m.name, m.caption, Placement::at({0.0f, 1.0f}, kModeCell), &modes,
                          kSmallText);
    }
    hud::glass_toggle(canvas, "ToggleMarble", "BALLS", Placement::at({1.0f, 1.0f}, kModeCell),
                      nullptr, kSmallText);
    canvas.add_component<EditToolbarLayout>();

    build_view_buttons(canvas, buttons);
    build_camera_controls(canvas, cameras, moves);
    build_zoom(canvas);

    // Right thumb, as the play buttons: a new piece in the corner, delete beside it.
    dispatched(hud::glass_button(
                   canvas, "Button_add_menu", "+",
                   Placement::at({1.0f, 0.0f}, {150.0f, 150.0f}, {-kEdge - 75.0f, kEdge + 75.0f}),
                   75.0f, 72.0f),
               buttons);
    dispatched(hud::glass_button(canvas, "Button_add_delete", "DELETE",
                                 Placement::at({1.0f, 0.0f}, {112.0f, 112.0f},
                                               {-kEdge - 150.0f - 24.0f - 56.0f, kEdge + 56.0f}),
                                 56.0f, kSmallText),
               buttons);

    canvas.add_component<CanvasEdit>();
}

void build_edit_world(eng::Scene& scene) {
    eng::Node& cam = scene.create_node("Main Camera");
    cam.set_position_and_rotation({0.0f, 5.0f, -14.0f}, eng::Quat::identity());
    cam.add_component<eng::Camera>();
    cam.add_component<CameraAspect>();

    // Scratch cameras of the gestures: the view at touch-down and the picking radius.
    scene.create_node("Dummy Camera").add_component<eng::Camera>().set_enabled(false);
    scene.create_node("Test Camera").add_component<eng::Camera>().set_enabled(false);

    // Takes the thumbnail of a saved course: the course as a player sees it, without the
    // editor's markers, lines and previews.
    eng::Node& capture = scene.create_node("Capture Camera");
    auto& capture_cam = capture.add_component<eng::Camera>();
    capture_cam.hide_layer(eng::layer_from_name("EDIT"));
    capture_cam.set_enabled(false);
    capture.add_component<Capture>();

    make_sun(scene);
    // The ground sits a hair under y = 0, so the axis cross drawn at 0 lies on top of it.
    eng::Node& bg = scene.create_node("BG");
    eng::Node& ground = bg.create_child("Ground");
    ground.set_local_position({0.0f, -0.005f, 0.0f});
    add_ground(ground);

    scene.create_node("Course");
    scene.create_node("CourseEditing");
    scene.create_node("Balls");
    scene.create_node("InputGestureManager").add_component<InputGestureManager>();
}

}  // namespace

void build_edit_scene(eng::Scene& scene) {
    build_edit_world(scene);
    build_canvas(scene);

    eng::Node& store = scene.create_node("CourseTemplates");
    const CourseTemplates& templates = store.add_component<CourseTemplateStore>().templates;
    const EditingTemplates& editing = store.add_component<EditingTemplateStore>().templates;
    eng::Node& script = scene.create_node("Script");
    // The builder first: the controller builds the course with it when it starts.
    auto& builder = script.add_component<Constract>();
    templates.wire(builder);
    editing.wire(builder);
    auto& edit = script.add_component<Edit>();
    edit.prefab_ball = &templates.prefab_ball;
    editing.wire(edit);
    build_edit_comforts(scene);
}

}  // namespace game
