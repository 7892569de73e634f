#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTextures.h"
#include "engine/ui/Widgets.h"

namespace eng::test {
namespace {

// Top half red, bottom half blue: shows which way up a picture lands.
std::shared_ptr<const Image> two_halves() {
    auto img = std::make_shared<Image>(8, 8, 3);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = img->pixel(x, y);
            p[0] = y < 4 ? 255 : 0;
            p[2] = y < 4 ? 0 : 255;
        }
    }
    return img;
}

using UiPicture = GlFixture;

TEST_F(UiPicture, APictureIsDrawnTheRightWayUpOverTheWholeRectangle) {
    open(320, 240);
    REQUIRE_GL();
    add_camera({0, 0, -5}, {0, 0, 0});
    Node& canvas = make_canvas(*scene, "Canvas");
    make_image(canvas, "Picture", Placement::stretch(), Color::white()).picture = two_halves();
    engine->frame(1.0f / 60);
    const Image screen = grab_screen();
    for (int x : {4, 160, 315}) {
        const uint8_t* top = at_bottom_left(screen, x, 200);
        const uint8_t* bottom = at_bottom_left(screen, x, 40);
        EXPECT_GT(top[0], 200) << x;
        EXPECT_LT(top[2], 60) << x;
        EXPECT_LT(bottom[0], 60) << x;
        EXPECT_GT(bottom[2], 200) << x;
    }
}

TEST_F(UiPicture, EachPictureIsUploadedOnceAndFreedWhenNothingHoldsIt) {
    open(64, 64);
    REQUIRE_GL();
    UiTextures textures;
    auto first = two_halves();
    auto second = two_halves();
    const TextureHandle a = textures.texture_for(first);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(textures.texture_for(first), a);
    EXPECT_NE(textures.texture_for(second), a);
    EXPECT_EQ(textures.texture_for(std::make_shared<const Image>()), 0u);  // empty: nothing
    EXPECT_EQ(textures.size(), 2u);

    first.reset();
    textures.drop_released();
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_NE(textures.texture_for(second), 0u);
    EXPECT_EQ(textures.size(), 1u);
}

// The canvases are drawn without asking GL what was set before (in a browser each such
// question waits for the GPU): they leave the state the 3D pass leaves, so the next frame's
// 3D picture comes out as the first did, and text still shows through its one-channel atlas.
TEST_F(UiPicture, CanvasesLeaveGlAsTheThreeDPassLeftItFrameAfterFrame) {
    open(320, 240);
    REQUIRE_GL();
    add_camera({0, 0, -5}, {0, 0, 0});
    add_sun();
    add_mesh("Box", make_box_mesh({2, 2, 2}), Material::flat(Color::rgb8(255, 0, 0)), {});
    Node& canvas = make_canvas(*scene, "Canvas");
    // The left 150 pixels of 320 (a canvas unit is a third of a pixel here).
    const Placement left = Placement::at({0.0f, 0.0f}, {450, 720}, {225, 360});
    make_image(canvas, "Panel", left, Color::black());
    Text& label = make_text(canvas, "Label", "WWWW", left, 90.0f);
    label.color = Color::white();
    engine->frame(1.0f / 60);
    const Image first = grab_screen();
    engine->frame(1.0f / 60);
    const Image second = grab_screen();
    EXPECT_EQ(first.data(), second.data()) << "the second frame drew as the first";

    const auto enabled = [](GLenum cap) { return glIsEnabled(cap) == GL_TRUE; };
    EXPECT_FALSE(enabled(GL_BLEND));
    EXPECT_FALSE(enabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(enabled(GL_CULL_FACE));
    EXPECT_TRUE(enabled(GL_DEPTH_TEST));
    for (const GLenum binding : {GL_CURRENT_PROGRAM, GL_VERTEX_ARRAY_BINDING,
                                 GL_ARRAY_BUFFER_BINDING, GL_TEXTURE_BINDING_2D}) {
        GLint name = -1;
        glGetIntegerv(binding, &name);
        EXPECT_EQ(0, name) << std::hex << binding;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(320, viewport[2]);
    EXPECT_EQ(240, viewport[3]);

    // White glyphs on the black panel; the box's red beside it, outside the panel.
    int white = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 150; ++x) {
            const uint8_t* p = at_bottom_left(first, x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        }
    }
    EXPECT_GT(white, 200) << "text is drawn";
    EXPECT_LT(white, 150 * 240 / 3) << "only the glyphs, not their boxes";
    const uint8_t* box = at_bottom_left(first, 190, 120);
    EXPECT_GT(box[0], 100);
    EXPECT_LT(box[1], 60);
}

}  // namespace
}  // namespace eng::test
