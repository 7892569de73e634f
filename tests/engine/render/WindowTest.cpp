/*
 * Feeds synthetic SDL events to an engine with a real window and checks what one frame does with
 * them. An event goes into SDL's queue first and has no effect until engine->frame() handles it.
 * Each test must call open() before REQUIRE_GL(), because without an engine has_gl() is false and
 * the test would always skip.
 */
#include <SDL2/SDL.h>

#include "engine/window/Window.h"
#include "engine/render/RenderTestUtil.h"

namespace eng::test {
namespace {

using WindowEvents = GlFixture;

// The event is zeroed and carries just the key symbol, with no matching key-up.
void push_key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(WindowEvents, ListenersGetEventsAndF12WritesAScreenshot) {
    open(160, 90);
    REQUIRE_GL();
    Window& window = engine->get<Window>();
    int keys = 0;
    const int id = window.add_event_listener([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) ++keys;
    });
    Camera& cam = add_camera({0, 0, -5}, {0, 0, 0});
    cam.clear_mode = ClearMode::SolidColour;
    cam.background = Color::rgb8(200, 100, 50);
    push_key(SDLK_F12);
    engine->frame(1.0f / 60);
    EXPECT_EQ(keys, 1);
    const auto dir = engine->data_dir() / "screenshots";
    ASSERT_TRUE(std::filesystem::exists(dir));
    std::vector<std::filesystem::path> shots;
    for (const auto& f : std::filesystem::directory_iterator(dir)) shots.push_back(f.path());
    ASSERT_EQ(shots.size(), 1u);
    const Image png = read_png(shots[0]);
    EXPECT_EQ(png.width(), 160);
    // The shot holds the camera's background, whose red is 200, so it was taken from a drawn
    // frame.
    EXPECT_EQ(png.pixel(5, 5)[0], 200);
    // A second shot in the same second does not replace the first.
    push_key(SDLK_F12);
    engine->frame(1.0f / 60);
    size_t count = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir)) count += f.is_regular_file();
    EXPECT_EQ(count, 2u);
    window.remove_event_listener(id);
    push_key(SDLK_a);
    engine->frame(1.0f / 60);
    // The second F12 raised the count to 2; the A key came after the listener was removed and must
    // not be counted.
    EXPECT_EQ(keys, 2);
}

TEST_F(WindowEvents, ClosingTheWindowQuits) {
    open(160, 90);
    REQUIRE_GL();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    // Pushing the event alone changes nothing; the frame below is what turns it into a quit
    // request.
    EXPECT_FALSE(engine->quit_requested());
    engine->frame(1.0f / 60);
    EXPECT_TRUE(engine->quit_requested());
}

}  // namespace
}  // namespace eng::test
