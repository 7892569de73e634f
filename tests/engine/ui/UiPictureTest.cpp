#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderTestUtil.h"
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

}  // namespace
}  // namespace eng::test
