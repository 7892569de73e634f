/*
 * Draws small scenes through OpenGL and reads the pixels back to check colours, viewports, sky,
 * shadows, mesh uploads, lines, transparency and render targets. Each test opens a screen of a
 * chosen size, requires GL, builds its scene, draws and then samples the image with rows counted
 * from the bottom. Many sample points come from the camera's own world_to_screen(), so finding the
 * right colour there also shows that drawing and projection agree. Shadows and lighting are judged
 * by comparing brightness, not by exact colours.
 */
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/gl/GlRenderer.h"

namespace eng::test {
namespace {

using GlRender = GlFixture;

// The three channels all differ, so a picture with red and blue swapped would not pass for this
// colour.
constexpr Color kBackground = Color::rgb8(0, 128, 255);

// Runs from 0 to 765 and leaves alpha out. It serves for comparing pixels with each other, not for
// checking a colour.
int brightness(const uint8_t* p) {
    return p[0] + p[1] + p[2];
}

::testing::AssertionResult is_rgb(const uint8_t* p, int r, int g, int b, int tolerance = 1) {
    // Each channel is held to the tolerance on its own, so an error in one cannot be made up by
    // another. Alpha is not looked at.
    if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
        std::abs(p[2] - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel is (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << "), expected ("
           << r << ", " << g << ", " << b << ")";
}

// Gives pixels that no mesh covers a known colour in place of the sky. The same camera is
// returned, so the call can be wrapped around add_camera().
Camera& solid(Camera& c, Color background = kBackground) {
    c.clear_mode = ClearMode::SolidColour;
    c.background = background;
    return c;
}

TEST_F(GlRender, UnlitColoursLandWhereTheCameraProjectsThem) {
    open(320, 240);
    REQUIRE_GL();
    Camera& cam = solid(add_camera({0, 1, -6}, {0, 0.5f, 0}));
    const Vec3 spot{1.5f, 0.8f, 0.0f};
    add_mesh("Red", make_box_mesh({0.6f, 0.6f, 0.6f}), Material::flat(Color::rgb8(255, 0, 0)),
             spot);
    add_mesh("Green", make_sphere_mesh(0.4f), Material::flat(Color::rgb8(0, 255, 0)),
             {-1.5f, 0.2f, 1.0f});
    engine->frame(1.0f / 60);
    const Image img = grab_screen();
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 2, 2), 0, 128, 255));
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 317, 237), 0, 128, 255));
    const Vec3 red = cam.world_to_screen(spot);
    EXPECT_GT(red.x, 160);  // right of the middle, as +x should be
    // The casts cut the projected position down to the pixel that holds it.
    EXPECT_TRUE(is_rgb(at_bottom_left(img, int(red.x), int(red.y)), 255, 0, 0));
    const Vec3 green = cam.world_to_screen({-1.5f, 0.2f, 1.0f});
    EXPECT_LT(green.x, 160);
    EXPECT_TRUE(is_rgb(at_bottom_left(img, int(green.x), int(green.y)), 0, 255, 0));
}

// Drivers with a GPU draw the screen through a multisampled framebuffer; the software
// rasteriser of CI only does when told to.
TEST_F(GlRender, MultisampledScreenShowsTheSamePicture) {
    // Set only around open(), so the sample count does not carry over to tests run later in the
    // same process.
    setenv("ROLLWAY_SCREEN_SAMPLES", "4", 1);
    open(160, 120);
    unsetenv("ROLLWAY_SCREEN_SAMPLES");
    REQUIRE_GL();
    Camera& cam = solid(add_camera({0, 0, -5}, {0, 0, 0}));
    add_mesh("Red", make_box_mesh({1, 1, 1}), Material::flat(Color::rgb8(255, 0, 0)), {});
    engine->frame(1.0f / 60);
    Image img = grab_screen();
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 80, 60), 255, 0, 0));
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 3, 3), 0, 128, 255));
    // Drawn by hand outside a frame, the picture reaches the screen at once.
    cam.background = Color::rgb8(0, 0, 0);
    cam.render();
    img = grab_screen();
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 3, 3), 0, 0, 0));
}

TEST_F(GlRender, ViewportsCullingMasksAndDepthOrder) {
    open(200, 100);
    REQUIRE_GL();
    const int edit = layer_from_name("EDIT");
    Camera& left = solid(add_camera({0, 0, -5}, {0, 0, 0}), Color::rgb8(0, 255, 0));
    // On a screen 200 pixels wide the left view takes columns 0 to 99, the right one 100 to 199
    // and the overlay 150 to 199. The sampled columns 10 and 50, 110 and 140, and 190 fall into
    // these in turn.
    left.rect = {0, 0, 0.5f, 1};
    const int overlay_layer = layer_from_name("Overlay");
    left.hide_layer(edit);
    left.hide_layer(overlay_layer);
    Camera& right = solid(add_camera({0, 0, -5}, {0, 0, 0}), Color::rgb8(0, 0, 255));
    right.rect = {0.5f, 0, 0.5f, 1};
    right.hide_layer(overlay_layer);
    // Drawn last, over the right half only, keeping what is there.
    Camera& overlay = add_camera({0, 0, -5}, {0, 0, 0});
    overlay.clear_mode = ClearMode::DepthOnly;
    overlay.rect = {0.75f, 0, 0.25f, 1};
    // Puts the overlay after the other two. Drawn before them, its badge at column 190 would be
    // wiped out when the right view clears to blue.
    overlay.depth = 10;
    // A single bit: the overlay sees its own layer and nothing else, so the marker cannot appear
    // through it.
    overlay.culling_mask = 1u << overlay_layer;
    // Wide enough to cross a whole view but only 0.2 high, so it shows at the middle row, 50, and
    // leaves row 10 to the background.
    MeshRenderer& marker =
        add_mesh("Marker", make_box_mesh({20, 0.2f, 0.1f}), Material::flat(Color::white()), {});
    marker.node().set_layer(edit);
    MeshRenderer& badge = add_mesh("Badge", make_box_mesh({20, 20, 0.1f}),
                                   Material::flat(Color::rgb8(255, 255, 0)), {0, 0, 1});
    badge.node().set_layer(overlay_layer);
    engine->frame(1.0f / 60);
    const Image img = grab_screen();
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 10, 10), 0, 255, 0));
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 50, 50), 0, 255, 0));  // EDIT left out
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 110, 10), 0, 0, 255));
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 140, 50), 255, 255, 255));  // EDIT seen
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 190, 10), 255, 255, 0));
    EXPECT_EQ(renderer().last_frame_stats().cameras, 3);
}

TEST_F(GlRender, SkyRunsFromHorizonToZenith) {
    open(160, 240);
    REQUIRE_GL();
    Camera& cam = add_camera({0, 1, 0}, {0, 1, 10});  // level: the horizon across the middle
    // Half of 100 degrees puts the top row about 50 degrees above the horizon, high enough for the
    // sky's colour to have changed clearly.
    cam.field_of_view = 100;
    engine->frame(1.0f / 60);
    const Image img = grab_screen();
    const Environment& env = renderer().environment();
    const uint8_t* horizon = at_bottom_left(img, 80, 119);  // just below the horizon
    // The environment keeps colours as floats from 0 to 1, scaled to bytes here. The tolerance of
    // 8 leaves room for the gradient near the horizon.
    EXPECT_TRUE(is_rgb(horizon, int(env.sky_horizon.r * 255), int(env.sky_horizon.g * 255),
                       int(env.sky_horizon.b * 255), 8));
    const uint8_t* top = at_bottom_left(img, 80, 239);
    // Blue minus red measures the tint apart from the brightness, which the next check takes by
    // itself.
    EXPECT_GT(top[2] - top[0], horizon[2] - horizon[0]);  // bluer higher up
    EXPECT_LT(brightness(top), brightness(horizon));
}

TEST_F(GlRender, SunLightsOneSideAndCastsAShadowOnTheGround) {
    open(256, 256);
    REQUIRE_GL();
    Camera& cam = add_camera({0, 20, 0}, {0, 0, 0});
    // Seen from straight above, the direction to the target does not say which way is up on the
    // screen, so the angles are set outright.
    cam.node().set_euler_angles({90, 0, 0});  // straight down, +z up the screen
    cam.orthographic = true;
    cam.orthographic_size = 5;
    Light& sun = add_sun({60, 0, 0});  // down and towards +z
    sun.shadow_strength = 1.0f;
    // The ground only receives shadows here. With its own casting off, a dark spot on it must come
    // from the box or the ball.
    add_mesh("Ground", make_plane_mesh(40), Material::plastic(Color::rgb8(180, 180, 180)), {})
        .cast_shadows = false;
    add_mesh("Box", make_box_mesh({1, 1, 1}), Material::plastic(Color::rgb8(180, 180, 180)),
             {0, 2, 0});
    // The ball is lit from -z (the sun's side) and dark towards +z.
    add_mesh("Ball", make_sphere_mesh(1.0f), Material::plastic(Color::rgb8(200, 60, 60)),
             {-3, 1, -2});
    engine->frame(1.0f / 60);
    const Image img = grab_screen();
    auto pixel = [&](Vec3 world) {
        const Vec3 s = cam.world_to_screen(world);
        return at_bottom_left(img, int(s.x), int(s.y));
    };
    // Light falling at 60 degrees from height 2 travels 2 / tan(60) = 1.15 units towards +z. The
    // box reaches only to z = 0.5, so from above this spot is not hidden by the box itself.
    const float shadow_z = 2.0f / std::tan(60.0f * kDegToRad);
    const int in_shadow = brightness(pixel({0, 0, shadow_z}));
    const int open_ground = brightness(pixel({3, 0, -3}));
    // Multiplied before dividing, since these are integers and 7 / 10 alone would be 0.
    EXPECT_LT(in_shadow, open_ground * 7 / 10);
    // The two points lie 0.6 to either side of the ball's centre at z = -2. Their height does not
    // matter to an orthographic view from straight above.
    EXPECT_GT(brightness(pixel({-3, 1, -2.6f})), brightness(pixel({-3, 1, -1.4f})));
}

TEST_F(GlRender, StillShadowsAreKeptAndMovingOnesFollow) {
    open(256, 256);
    REQUIRE_GL();
    Camera& cam = add_camera({0, 20, 0}, {0, 0, 0});
    cam.node().set_euler_angles({90, 0, 0});
    cam.orthographic = true;
    cam.orthographic_size = 7;
    add_sun({60, 0, 0}).shadow_strength = 1.0f;  // shadows fall 2 / tan 60 towards +z
    add_mesh("Ground", make_plane_mesh(40), Material::plastic(Color::rgb8(180, 180, 180)), {})
        .cast_shadows = false;
    const Material look = Material::plastic(Color::rgb8(200, 200, 200));
    // Flat boxes at height 2 throw shadows of about their own size, shifted by 1.15. The still one
    // covers z from -1 to 1 and its shadow 0.15 to 2.15, so a strip beyond z = 1 can be seen from
    // above; the sample at 1.8 lies in it.
    MeshRenderer& still = add_mesh("Still", make_box_mesh({2, 0.1f, 2}), look, {-3, 2, 0});
    MeshRenderer& mover = add_mesh("Mover", make_box_mesh({2, 0.1f, 2}), look, {3, 2, -4});
    // Posts at the corners stand for the course, whose bounds hold the moving parts.
    add_mesh("Post", make_box_mesh({0.1f, 3, 0.1f}), look, {-6.5f, 1.5f, -6.5f});
    add_mesh("Post", make_box_mesh({0.1f, 3, 0.1f}), look, {6.5f, 1.5f, 6.5f});
    auto* gl = dynamic_cast<GlRenderer*>(&renderer());
    // Stops the test here when the renderer is of another type, because the pointer is
    // dereferenced below.
    ASSERT_NE(gl, nullptr);
    auto ground = [&](float x, float z) {
        // Grabbed anew at each call, so the result belongs to the latest frame. A value needed for
        // later comparison has to be stored before the next one is drawn.
        const Image img = grab_screen();
        const Vec3 s = cam.world_to_screen({x, 0, z});
        return brightness(at_bottom_left(img, int(s.x), int(s.y)));
    };
    engine->frame(1.0f / 60);
    const int first_shadow = ground(3, -2.2f);  // the mover's shadow in its first place
    for (int i = 1; i <= 4; ++i) {
        // Steps through z = -2, 0, 2 and 4. At the end the shadow spans 4.15 to 6.15 and the box
        // hides it up to 5, which leaves 5.8 as a visible spot.
        mover.node().set_position({3, 2, -4.0f + 2.0f * float(i)});
        engine->frame(1.0f / 60);
    }
    // Drawn when the still box first stood still, then kept while only the mover moved.
    const int redraws = gl->shadow_map().still_redraws();
    EXPECT_LE(redraws, 2);
    const int open_ground = ground(0, -4.5f);
    EXPECT_LT(first_shadow, open_ground * 7 / 10);
    EXPECT_LT(ground(-3, 1.8f), open_ground * 7 / 10);    // the still box's shadow
    EXPECT_LT(ground(3, 5.8f), open_ground * 7 / 10);     // the mover's, where it is now
    EXPECT_GT(ground(3, -2.2f), open_ground * 95 / 100);  // and not where it was
    // Moving the still box draws its part again, and its shadow goes with it.
    still.node().set_position({-3, 2, -4});
    // Two frames: one in which the box has just changed place and one in which it stands still
    // again. The count and the shadows are read after both.
    engine->frame(1.0f / 60);
    engine->frame(1.0f / 60);
    EXPECT_GT(gl->shadow_map().still_redraws(), redraws);
    EXPECT_GT(ground(-3, 1.8f), open_ground * 95 / 100);
    EXPECT_LT(ground(-3, -2.2f), open_ground * 7 / 10);
}

// A mesh with a far form: its near section is drawn in full, its far one coarse, and the
// choice follows the camera. The wide quads keep the screen-size test plain: detail 0.1 is
// 5.5 pixels a unit in front of this camera and under 2 pixels beyond 2.8 units.
TEST_F(GlRender, FarSectionsAreDrawnCoarse) {
    open(64, 64);
    REQUIRE_GL();
    Camera& cam = solid(add_camera({0, 0, 0}, {0, 0, 1}));
    auto mesh = std::make_shared<Mesh>();
    // Quad k at z: fine as a fan of `fine` triangles around its centre, coarse as two.
    auto add_quad = [&](float z, int fine, std::vector<int>& fine_out, std::vector<int>& coarse) {
        // Index of the quad's centre; its ring follows at base + 1 to base + fine. Indices are
        // into the shared vertex list, so the second quad must start from the current size.
        const int base = static_cast<int>(mesh->vertices.size());
        mesh->vertices.push_back({0, 0, z});
        for (int i = 0; i < fine; ++i) {
            const float a = 6.2831853f * float(i) / float(fine);
            mesh->vertices.push_back({std::cos(a), std::sin(a), z});
        }
        for (int i = 0; i < fine; ++i) {
            // The remainder closes the fan: with fine = 4 the last triangle is base, base + 4,
            // base + 1.
            fine_out.insert(fine_out.end(), {base, base + 1 + i, base + 1 + (i + 1) % fine});
        }
        // Takes every quarter of the ring as a corner, so `fine` must be a multiple of 4. With 8
        // the corners are base + 1, 3, 5 and 7, joined as (1, 3, 5) and (1, 5, 7).
        coarse.insert(coarse.end(), {base + 1, base + 1 + fine / 4, base + 1 + fine / 2, base + 1,
                                     base + 1 + fine / 2, base + 1 + 3 * fine / 4});
    };
    MeshFarForm& far = mesh->far_form;
    add_quad(2.0f, 4, mesh->triangles, far.triangles);
    // Section ends are positions in the index lists, noted right after each quad is added. The
    // fine list ends at 12 and then 36, the coarse one at 6 and then 12, with one entry per
    // section in both.
    far.fine_ends.push_back(static_cast<int>(mesh->triangles.size()));
    far.coarse_ends.push_back(static_cast<int>(far.triangles.size()));
    add_quad(60.0f, 8, mesh->triangles, far.triangles);
    far.fine_ends.push_back(static_cast<int>(mesh->triangles.size()));
    far.coarse_ends.push_back(static_cast<int>(far.triangles.size()));
    far.detail = 0.1f;
    ASSERT_TRUE(mesh->is_valid());
    Material look = Material::flat(Color::rgb8(255, 0, 0));
    // Seen from this camera the triangles run anticlockwise, which is their back, so one-sided
    // drawing would leave nothing to see.
    look.double_sided = true;
    add_mesh("Strip", mesh, look, {});
    engine->frame(1.0f / 60);
    // Detail 0.1 spans 5.5 / 2 = 2.8 pixels at the near quad, which is drawn with its 4 fine
    // triangles, and 5.5 / 60 = 0.09 at the far one, which gets 2.
    EXPECT_EQ(renderer().last_frame_stats().triangles, 4 + 2);
    EXPECT_TRUE(is_rgb(at_bottom_left(grab_screen(), 32, 32), 255, 0, 0));
    cam.node().set_position({0, 0, 58});
    engine->frame(1.0f / 60);
    // Now the far quad is 2 units ahead and drawn with 8 triangles. The other lies 56 units behind
    // the camera; its section still counts, with its 2 coarse ones.
    EXPECT_EQ(renderer().last_frame_stats().triangles, 2 + 8);
    EXPECT_TRUE(is_rgb(at_bottom_left(grab_screen(), 32, 32), 255, 0, 0));
}

TEST_F(GlRender, ChangedMeshesAreUploadedAgain) {
    open(64, 64);
    REQUIRE_GL();
    solid(add_camera({0, 0, -3}, {0, 0, 0}));
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    // One colour per vertex. The white material leaves them as they are, so the pixel shows what
    // was uploaded.
    quad->colours.assign(4, Color::rgb8(255, 0, 255));
    add_mesh("Quad", quad, Material::flat(Color::white()), {});
    engine->frame(1.0f / 60);
    EXPECT_TRUE(is_rgb(at_bottom_left(grab_screen(), 32, 32), 255, 0, 255));
    // Written straight into the field, which does not move the mesh's version.
    quad->colours.assign(4, Color::rgb8(0, 255, 0));
    engine->frame(1.0f / 60);
    // Not marked as changed: the old upload stays.
    EXPECT_TRUE(is_rgb(at_bottom_left(grab_screen(), 32, 32), 255, 0, 255));
    quad->mark_changed();
    engine->frame(1.0f / 60);
    EXPECT_TRUE(is_rgb(at_bottom_left(grab_screen(), 32, 32), 0, 255, 0));
    // Emptied: nothing left to draw.
    quad->clear();
    // No mark_changed() is needed after clear(): this frame already shows the bare background.
    engine->frame(1.0f / 60);
    EXPECT_TRUE(is_rgb(at_bottom_left(grab_screen(), 32, 32), 0, 128, 255));
}

TEST_F(GlRender, LinesAndTransparentSurfaces) {
    open(128, 64);
    REQUIRE_GL();
    solid(add_camera({0, 0, -5}, {0, 0, 0}), Color::black());
    LineRenderer& line = scene->create_node("Line").add_component<LineRenderer>();
    // Runs past both sides of the view, so column 20 meets the line at the middle row, 32, and
    // only background at row 5.
    line.set_positions({{-10, 0, 0}, {10, 0, 0}});
    line.set_width(0.5f);
    line.set_colours(Color::rgb8(255, 200, 0), Color::rgb8(255, 200, 0));
    Material glass = Material::flat(Color{1, 1, 1, 0.5f});
    // Stands to the right and nearer to the camera than the line, well away from column 20.
    add_mesh("Glass", make_box_mesh({2, 10, 0.1f}), glass, {2.5f, 0, -1});
    engine->frame(1.0f / 60);
    const Image img = grab_screen();
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 20, 32), 255, 200, 0));
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 20, 5), 0, 0, 0));
    Camera& cam = *scene->find("Main Camera")->get_component<Camera>();
    // Taken 1.5 below the line, which reaches only 0.25 down, so the glass has plain black behind
    // it: half of 255 is about 128.
    const Vec3 glass_px = cam.world_to_screen({2.5f, -1.5f, -1});
    EXPECT_TRUE(is_rgb(at_bottom_left(img, int(glass_px.x), int(glass_px.y)), 128, 128, 128, 2));
    EXPECT_GE(renderer().last_frame_stats().draw_calls, 2);
}

TEST_F(GlRender, RenderTargetsReadBackWhatTheirCameraDrew) {
    open(64, 64);
    REQUIRE_GL();
    RenderTarget target(40, 30);
    Camera& cam = solid(add_camera({0, 0, -5}, {0, 0, 0}), Color::rgb8(10, 20, 30));
    cam.target = &target;
    // Leaves the drawing to the explicit render() below instead of a frame.
    cam.set_enabled(false);
    add_mesh("Box", make_box_mesh({1, 1, 1}), Material::flat(Color::rgb8(250, 240, 230)), {});
    cam.render();
    // Made active before the read, so that the pixels come from the target and not from the 64 x
    // 64 screen.
    renderer().set_active_target(&target);
    Image img(40, 30, 4);
    renderer().read_pixels(0, 0, 40, 30, img);
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 1, 1), 10, 20, 30));
    EXPECT_TRUE(is_rgb(at_bottom_left(img, 20, 15), 250, 240, 230));
    EXPECT_EQ(at_bottom_left(img, 20, 15)[3], 255);
}

}  // namespace
}  // namespace eng::test
