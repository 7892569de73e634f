/*
 * Builds a fixed scene from generated meshes and opens it through one of three cameras. The build
 * function is registered with the scene manager; it adds light and ground, then the course parts,
 * then the cameras, all of them disabled. The rails and the balls both take their places from
 * centre_line, so a change to that curve moves them together. open_render_demo loads the scene,
 * runs one frame and enables the camera asked for.
 */
#include "app/RenderDemo.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace app {

namespace {

using eng::Color;
using eng::Material;
using eng::Vec3;

constexpr float kPi = 3.14159265358979f;
constexpr float kTubeRadius = 0.02f;
constexpr float kRailGap = 0.1f;  // half the distance between the two running rails
constexpr int kRing = 10;

// The centre line: a helix down around the shaft, then a straight run out.
Vec3 centre_line(float t) {
    // As t goes from 0 to 1 the angle makes 2.6 turns at radius 2.2 while the height falls from
    // 4.6 to 0.6. Values slightly above 1 simply continue the curve, which build_rails uses for
    // its last direction.
    const float a = t * 2.6f * 2.0f * kPi;
    return {std::cos(a) * 2.2f, 4.6f - t * 4.0f, std::sin(a) * 2.2f};
}

// One tube around a polyline, rings of ten as the course builder sweeps them.
std::shared_ptr<eng::Mesh> tube(const std::vector<Vec3>& path, const std::vector<Vec3>& sides) {
    auto m = std::make_shared<eng::Mesh>();
    for (size_t i = 0; i < path.size(); ++i) {
        // The direction at a point runs from the previous point to the next one; at the two ends
        // the point itself replaces the missing neighbour. The path therefore needs at least two
        // distinct points.
        const Vec3 along =
            eng::normalize(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        // The sides come in with length kRailGap, so this scales them to the tube radius: 0.1 *
        // (0.02 / 0.1) = 0.02. Starting each ring at the side vector also keeps vertex j of
        // neighbouring rings lined up, so the tube does not twist.
        const Vec3 r = sides[i] * (kTubeRadius / kRailGap);
        for (int j = 0; j < kRing; ++j) {
            m->vertices.push_back(path[i] + eng::rotate_about(r, along, 36.0f * float(j)));
        }
    }
    // This is the first vertex of the last ring. Each pass below joins a ring to the one after it,
    // so the loop stops before that ring: 261 points give 2610 vertices, last = 2600 and 260
    // bands.
    const int last = static_cast<int>(m->vertices.size()) - kRing;
    for (int s = 0; s < last; s += kRing) {
        for (int j = 0; j < kRing; ++j) {
            // The last vertex of a ring closes back to its first: with s = 0 and j = 9, a is 9 and
            // c is 0, giving the triangles 9, 0, 19 and 0, 10, 19. Their vertex order decides
            // which way the normals face.
            const int a = s + j, c = j == kRing - 1 ? s : s + j + 1;
            m->triangles.insert(m->triangles.end(), {a, c, a + kRing, c, c + kRing, a + kRing});
        }
    }
    m->recalculate_normals();
    return m;
}

void add(eng::Node& parent, const char* name, std::shared_ptr<eng::Mesh> mesh, Material mat,
         Vec3 pos, Vec3 euler = {}) {
    eng::Node& n = parent.create_child(name);
    n.set_position(pos);
    n.set_euler_angles(euler);
    n.add_component<eng::MeshRenderer>(std::move(mesh), mat);
}

void build_rails(eng::Node& course) {
    std::vector<Vec3> left, right, side_l, side_r;
    constexpr int kSteps = 260;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const Vec3 p = centre_line(t);
        // A short step ahead on the curve gives the direction, and it works at t = 1 too because
        // centre_line does not stop there.
        const Vec3 d = eng::normalize(centre_line(t + 0.001f) - p);
        // Banked a little into the turn, like a real run.
        const Vec3 flat_side = eng::normalize(eng::cross(Vec3::up(), d));
        // The side vector has length kRailGap, which tube relies on when it scales to the tube
        // radius.
        const Vec3 side = eng::rotate_about(flat_side, d, -12.0f) * kRailGap;
        left.push_back(p + side);
        right.push_back(p - side);
        side_l.push_back(side);
        // The right rail's side is negated so that in both tubes the rings start on the face away
        // from the centre line.
        side_r.push_back(side * -1.0f);
    }
    const Material rail = Material::metal(Color::rgb8(214, 218, 226), 0.25f);
    add(course, "rail_l", tube(left, side_l), rail, {});
    add(course, "rail_r", tube(right, side_r), rail, {});
}

void build_elevator(eng::Node& course) {
    eng::Node& shaft = course.create_child("elevator");
    const Material frame = Material::plastic(Color::rgb8(245, 245, 240));
    const auto post = eng::make_box_mesh({0.04f, 5.0f, 0.04f});
    // The posts are 5 high and centred at 2.5, so they stand on the ground at height 0.
    for (float x : {-0.25f, 0.25f}) {
        for (float z : {-0.25f, 0.25f}) add(shaft, "frame", post, frame, {x, 2.5f, z});
    }
    const auto bar = eng::make_box_mesh({0.54f, 0.03f, 0.03f});
    // Heights 0.5 to 4.5 give five pairs of bars; the boxes below run from 0.25 to 4.75, which
    // makes ten.
    for (float y = 0.5f; y < 5.0f; y += 1.0f) {
        add(shaft, "frame", bar, frame, {0, y, -0.25f});
        add(shaft, "frame", bar, frame, {0, y, 0.25f});
    }
    const auto box = eng::make_box_mesh({0.42f, 0.08f, 0.42f});
    const Material step = Material::plastic(Color::rgb8(255, 160, 40));
    for (float y = 0.25f; y < 5.0f; y += 0.5f) add(shaft, "elevator_box", box, step, {0, y, 0});
}

void build_balls(eng::Node& course) {
    const Color colours[] = {
        Color::rgb8(230, 50, 50),  Color::rgb8(250, 190, 30),  Color::rgb8(60, 170, 80),
        Color::rgb8(40, 120, 230), Color::rgb8(150, 70, 200),  Color::rgb8(250, 120, 180),
        Color::rgb8(40, 200, 210), Color::rgb8(250, 250, 250), Color::rgb8(40, 40, 50)};
    const auto sphere = eng::make_sphere_mesh(0.125f);
    for (int i = 0; i < 9; ++i) {
        // The balls sit at t = 0.08, 0.18 and so on to 0.88, raised by their radius of 0.125 above
        // the centre line. The loop's nine steps must match the colour table.
        const Vec3 p = centre_line(0.08f + 0.1f * float(i)) + Vec3{0, 0.125f, 0};
        Material m = Material::plastic(colours[i]);
        m.roughness = 0.15f;
        add(course, "ball", sphere, m, p);
    }
}

void build(eng::Scene& scene) {
    eng::Node& sun = scene.create_node("Directional Light");
    sun.set_euler_angles({48, -35, 0});
    sun.add_component<eng::Light>();

    eng::Node& ground = scene.create_node("BG");
    Material g = Material::plastic(Color::rgb8(178, 190, 170));
    g.roughness = 0.95f;
    g.grid_spacing = 1.0f;
    auto& gr = ground.add_component<eng::MeshRenderer>(eng::make_plane_mesh(500), g);
    gr.cast_shadows = false;

    eng::Node& course = scene.create_node("Course");
    build_rails(course);
    build_elevator(course);
    build_balls(course);
    add(course, "switch", eng::make_box_mesh({0.3f, 0.02f, 0.5f}),
        Material::plastic(Color::rgb8(60, 130, 230)), {2.2f, 0.3f, 1.5f}, {0, 30, 15});

    // Each row is a camera position and the point it looks at. The order of the rows is the camera
    // index, and their number must agree with the range check in open_render_demo.
    const Vec3 views[][2] = {{{6.5f, 5.0f, -7.0f}, {0, 2.0f, 0}},
                             {{0.5f, 9.0f, -3.0f}, {0, 1.0f, 0}},
                             {{2.8f, 1.2f, -2.4f}, {1.5f, 2.0f, 1.0f}}};
    for (const auto& v : views) {
        eng::Node& cam = scene.create_node("Camera");
        cam.set_position(v[0]);
        cam.set_rotation(eng::Quat::look_rotation(v[1] - v[0]));
        eng::Camera& c = cam.add_component<eng::Camera>();
        c.field_of_view = 50;
        // All cameras start disabled, so that only the one chosen later is enabled.
        c.set_enabled(false);
    }
}

}  // namespace

eng::Camera* open_render_demo(eng::Engine& engine, int index) {
    // The index is checked before anything is registered or loaded, so a bad one leaves the engine
    // as it was.
    if (index < 0 || index > 2) {
        throw std::out_of_range("the demo has cameras 0 to 2, not " + std::to_string(index));
    }
    engine.scenes().register_scene("RenderDemo", build);
    engine.scenes().load("RenderDemo");
    // This frame runs before the chosen camera is enabled, so all three are still off during it.
    engine.run_frames(1);
    eng::Scene* scene = engine.scenes().scene("RenderDemo");
    std::vector<eng::Camera*> cams;
    scene->root().get_components_in_children(cams);
    eng::Camera* cam = cams.at(static_cast<size_t>(index));
    cam->set_enabled(true);
    return cam;
}

}  // namespace app
