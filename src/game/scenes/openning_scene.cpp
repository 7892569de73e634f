/*
 * Builds the node tree of the opening screen: a camera, a script node and one canvas that holds
 * the backdrop, texts, logo and mask. It runs once per scene load and leaves all later behaviour
 * to the components it attaches. Order matters on the canvas, because later nodes are drawn over
 * earlier ones. The Openning component is added before the canvas exists, so it cannot find the
 * canvas nodes while it is being constructed.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerClickTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/scenes/Scenes.h"
#include "game/startup/Openning.h"

namespace game {

namespace {

constexpr eng::Color kNight = eng::Color::rgb8(18, 24, 38);
constexpr eng::Color kRail = eng::Color::rgb8(120, 170, 230);
constexpr eng::Color kBall = eng::Color::rgb8(255, 176, 59);
constexpr eng::Color kTitle = eng::Color::rgb8(245, 247, 250);
constexpr eng::Color kSoft = eng::Color::rgb8(160, 174, 196);

// A loop of track with a ball about to run through it.
void build_logo(eng::Node& canvas) {
    using eng::Placement;
    // The pieces below are placed relative to this square, so moving or hiding it carries the
    // whole logo along.
    eng::Node& logo = eng::make_rect(canvas, "logo", Placement::centre({300, 300}, {0, 150}));
    // A clear fill with a thick border leaves a ring; 115 is half of 230, which rounds the square
    // into a circle. Its lowest point is 20 - 115 = -95, exactly the top of the track at -102 + 7.
    auto& loop = eng::make_image(logo, "Loop", Placement::centre({230, 230}, {0, 20}),
                                 eng::Color::clear(), 115.0f);
    loop.border_color = kRail;
    loop.border_width = 14.0f;
    loop.raycast_target = false;
    auto& track =
        eng::make_image(logo, "Track", Placement::centre({300, 14}, {0, -102}), kRail, 7.0f);
    track.raycast_target = false;
    // The ball touches the track too: -68 - 27 = -95. Change one of these sizes and the offsets
    // must follow.
    auto& ball =
        eng::make_image(logo, "Ball", Placement::centre({54, 54}, {-122, -68}), kBall, 27.0f);
    ball.raycast_target = false;
}

}  // namespace

void build_openning_scene(eng::Scene& scene) {
    using eng::Placement;

    eng::Node& camera = scene.create_node("Main Camera");
    auto& cam = camera.add_component<eng::Camera>();
    cam.clear_mode = eng::ClearMode::SolidColour;
    cam.background = kNight;

    scene.create_node("Script").add_component<Openning>();

    eng::Node& canvas = eng::make_canvas(scene, "Canvas");
    // Taps anywhere reach the canvas's trigger through the backdrop.
    eng::make_image(canvas, "Background", Placement::stretch(), kNight);
    canvas.add_component<eng::PointerClickTrigger>();

    auto& title = eng::make_text(canvas, "Title", "Rollway",
                                 Placement::at({0.5f, 0.5f}, {900, 120}, {0, -70}), 96.0f);
    title.bold = true;
    title.color = kTitle;
    auto& subtitle = eng::make_text(canvas, "Subtitle", "a marble run you build yourself",
                                    Placement::at({0.5f, 0.5f}, {900, 50}, {0, -140}), 30.0f);
    subtitle.color = kSoft;
    build_logo(canvas);

    auto& loading = eng::make_text(canvas, "TextLoading", "Loading...",
                                   Placement::at({0.5f, 0.0f}, {600, 60}, {0, 120}), 34.0f);
    loading.color = kSoft;
    // Shares its place with "TextLoading", so it starts inactive; with both active the two texts
    // would overlap.
    auto& start = eng::make_text(canvas, "TextPushStart", "Tap to start",
                                 Placement::at({0.5f, 0.0f}, {600, 70}, {0, 120}), 42.0f);
    start.color = kTitle;
    start.bold = true;
    start.node().set_active(false);

    // The offset is that of the box's centre: 130 - 240 / 2 leaves 10 units to the right edge.
    // ROLLWAY_VERSION must be a string literal, as it is joined to "v" at compile time.
    auto& version = eng::make_text(canvas, "Version", "v" ROLLWAY_VERSION,
                                   Placement::at({1.0f, 0.0f}, {240, 40}, {-130, 30}), 24.0f,
                                   eng::TextAlign::MiddleRight);
    version.color = kSoft;

    // Drawn last, over everything: turned black on the tap.
    auto& mask = eng::make_image(canvas, "mask", Placement::stretch(), eng::Color::clear());
    // The mask covers the whole canvas even while clear, so as a raycast target it would take the
    // taps meant for the backdrop.
    mask.raycast_target = false;
}

}  // namespace game
