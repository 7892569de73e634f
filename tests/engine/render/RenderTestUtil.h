#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/image/Image.h"

namespace eng::test {

// An engine with a real window and GL renderer on the offscreen video driver. Tests that
// need real pixels skip when this machine cannot make a GL context at all.
struct GlFixture : ::testing::Test {
    TempDir dir;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;

    void open(int width = 320, int height = 240) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        EngineConfig c;
        c.data_dir = dir.path();
        c.window_width = width;
        c.window_height = height;
        c.vsync = false;
        c.echo_log = false;
        engine = std::make_unique<Engine>(c);
        engine->scenes().register_scene("Test", [this](Scene& s) { scene = &s; });
        engine->scenes().load("Test");
        engine->scenes().apply_pending();
    }
    bool has_gl() const { return engine && !engine->get<Renderer>().is_null(); }
    Renderer& renderer() const { return engine->get<Renderer>(); }

    Camera& add_camera(Vec3 position, Vec3 look_at) {
        Node& n = scene->create_node("Main Camera");
        n.set_position(position);
        n.set_rotation(Quat::look_rotation(look_at - position));
        return n.add_component<Camera>();
    }
    Light& add_sun(Vec3 euler = {50, 30, 0}) {
        Node& n = scene->create_node("Sun");
        n.set_euler_angles(euler);
        return n.add_component<Light>();
    }
    MeshRenderer& add_mesh(const char* name, std::shared_ptr<Mesh> mesh, Material m,
                           Vec3 position) {
        Node& n = scene->create_node(name);
        n.set_position(position);
        return n.add_component<MeshRenderer>(std::move(mesh), m);
    }
    // The screen's pixels after one frame (rows top to bottom).
    Image grab_screen() {
        Image img(renderer().screen_width(), renderer().screen_height(), 4);
        renderer().set_active_target(nullptr);
        renderer().read_pixels(0, 0, img.width(), img.height(), img);
        return img;
    }
};

#define REQUIRE_GL()                                                        \
    do {                                                                    \
        if (!has_gl()) GTEST_SKIP() << "no OpenGL context on this machine"; \
    } while (0)

// Pixel at (x, y) counted from the bottom-left, as cameras count.
inline const uint8_t* at_bottom_left(const Image& img, int x, int y) {
    return img.pixel(x, img.height() - 1 - y);
}

}  // namespace eng::test
