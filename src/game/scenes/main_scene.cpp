#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/construct/Constract.h"
#include "game/input/InputGestureManager.h"
#include "game/play/CanvasScript.h"
#include "game/play/Game.h"
#include "game/play/GameButtonController.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/course_templates.h"
#include "game/scenes/hud_style.h"
#include "game/scenes/world_parts.h"
#include "game/ui/CameraAspect.h"

namespace game {

namespace {

using eng::Placement;

using hud::kEdge;
using hud::kGlass;
using hud::kInk;
using hud::kInkMuted;

constexpr float kMinText = 24.0f;  // canvas units: the least that reads on a phone

eng::Button& hud_button(eng::Node& canvas, std::string name, std::string caption, eng::Vec2 anchor,
                        float size, eng::Vec2 offset, GameButtonController& dispatcher) {
    auto& button = hud::glass_button(canvas, std::move(name), std::move(caption),
                                     Placement::at(anchor, {size, size}, offset), size * 0.5f,
                                     std::max(kMinText, size * 0.2f));
    bind_click(button, dispatcher);
    return button;
}

// A read-out: a caption on the left and the number (the child "Value") on the
// right of a glass chip. Nothing of it takes the pointer, so a drag may start
// on it.
void readout(eng::Node& canvas, std::string name, std::string caption, Placement place,
             float value_size = 36.0f) {
    auto& chip = eng::make_image(canvas, std::move(name), place, kGlass, 14.0f);
    chip.raycast_target = false;
    const bool captioned = !caption.empty();
    if (captioned) {
        auto& cap = eng::make_text(chip.node(), "Caption", std::move(caption), Placement::stretch(),
                                   kMinText, eng::TextAlign::MiddleLeft);
        cap.node().get_component<eng::RectTransform>()->stretch(18.0f, 0, 18.0f, 0);
        cap.color = kInkMuted;
    }
    auto& value =
        eng::make_text(chip.node(), "Value", "", Placement::stretch(), value_size,
                       captioned ? eng::TextAlign::MiddleRight : eng::TextAlign::MiddleCenter);
    value.node().get_component<eng::RectTransform>()->stretch(18.0f, 0, 18.0f, 0);
    value.bold = true;
    value.color = kInk;
    value.wrap = false;
}

void build_hud(eng::Scene& scene) {
    eng::Node& canvas = eng::make_canvas(scene, "Canvas");
    auto& buttons = canvas.add_component<GameButtonController>();

    // Right thumb: the view button in the corner, the ball button next to it.
    hud_button(canvas, "Button_view_change", "VIEW", {1.0f, 0.0f}, 150.0f,
               {-kEdge - 75.0f, kEdge + 75.0f}, buttons);
    hud_button(canvas, "Button_ball_change", "BALL", {1.0f, 0.0f}, 112.0f,
               {-kEdge - 150.0f - 24.0f - 56.0f, kEdge + 56.0f}, buttons);
    // Top left, out of the way of play, as the drawer opens from that side.
    hud::menu_glyph(hud_button(canvas, "Button_Menu", "MENU", {0.0f, 1.0f}, 96.0f,
                               {kEdge + 48.0f, -kEdge - 48.0f}, buttons));

    // Bottom left: the followed ball's speed and its recent peak.
    const eng::Vec2 chip{230.0f, 60.0f};
    readout(
        canvas, "Text_Speed", "speed",
        Placement::at({0.0f, 0.0f}, chip, {kEdge + chip.x * 0.5f, kEdge + chip.y * 1.5f + 12.0f}));
    readout(canvas, "Text_Max", "peak",
            Placement::at({0.0f, 0.0f}, chip, {kEdge + chip.x * 0.5f, kEdge + chip.y * 0.5f}));

    // Top right, out of the way: the frame rate.
    readout(canvas, "Text_FPS", "",
            Placement::at({1.0f, 1.0f}, {170, 48}, {-kEdge - 85.0f, -kEdge - 24.0f}), kMinText);

    // Room for a banner; the screen layout hides it, since no banner is ever
    // requested.
    auto& ad = eng::make_image(canvas, "AdPanel", Placement::at({0.5f, 0.0f}, {640, 100}, {0, 50}),
                               kGlass);
    ad.raycast_target = false;
    ad.node().set_active(false);

    canvas.add_component<CanvasScript>();
}

void build_main_world(eng::Scene& scene) {
    eng::Node& cam = scene.create_node("Main Camera");
    cam.set_position_and_rotation({0.0f, 5.0f, -14.0f}, eng::Quat::identity());
    cam.add_component<eng::Camera>();
    cam.add_component<CameraAspect>();

    // Holds the camera settings the fixed-camera drag starts from; never draws.
    eng::Node& dummy = scene.create_node("Dummy Camera");
    dummy.add_component<eng::Camera>().set_enabled(false);

    make_sun(scene);
    // The ground at y = 0, where balls that leave the course come to rest.
    add_ground(scene.create_node("Ground"));

    scene.create_node("Course");
    scene.create_node("Balls");
    scene.create_node("InputGestureManager").add_component<InputGestureManager>();
}

}  // namespace

void build_main_scene(eng::Scene& scene) {
    build_main_world(scene);
    build_hud(scene);

    // The templates live as long as the scene.
    const CourseTemplates& templates =
        scene.create_node("CourseTemplates").add_component<CourseTemplateStore>().templates;
    eng::Node& script = scene.create_node("Script");
    // The builder first: the controller's start builds the course with it.
    auto& builder = script.add_component<Constract>();
    templates.wire(builder);
    auto& game = script.add_component<Game>();
    game.prefab_ball = &templates.prefab_ball;
}

}  // namespace game
