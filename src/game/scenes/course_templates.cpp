#include "game/scenes/course_templates.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/construct/Constract.h"
#include "game/play/ball.h"
#include "game/play/elevator.h"
#include "game/play/elevator_box.h"
#include "game/play/rolling_sound.h"
#include "game/play/switch_left.h"
#include "game/play/switch_right.h"

namespace game {

using eng::Color;
using eng::Material;
using eng::Mesh;
using eng::Node;
using eng::Quat;
using eng::Vec3;

namespace {

// ---- Elevator shaft, in the elevator's frame (foot at the origin, exit side +x).
constexpr float kShaftTop = 10.3f;
constexpr float kBackWallX = 0.125f;  // the ball's centre rides at x = 0.25 against it
constexpr float kSideWallZ = 0.15f;   // inner faces; the ball has 0.025 of play either side
constexpr float kSideWallFrontX = 0.65f;
constexpr float kWallThickness = 0.04f;
// Boxes: narrow enough to pass between the pusher bars, sloping back so a ball keeps to
// the wall.
constexpr float kBoxSlopeDegrees = 5.0f;
constexpr float kBoxBackX = 0.13f;
constexpr float kBoxFrontX = 0.42f;
constexpr float kBoxThickness = 0.015f;
constexpr float kBoxWidth = 0.12f;
constexpr float kTube = 0.02f;
// Pusher bars at 45 degrees: a riding ball meets them when its centre reaches kPushStart and
// is pushed off the box towards +x, reaching the exit rail at (0.43, 9.75) above its height.
constexpr float kPushStart = 9.755f;
constexpr float kPusherZ = 0.09f;
constexpr float kPusherBackX = 0.13f;
constexpr float kPusherFrontX = 0.62f;

// ---- Splitter, in its frame (travel along -x).
constexpr float kSplitEntryX = 1.02f;
constexpr float kSplitExitX = -0.56f;
constexpr float kSplitDrop = 0.02f;  // floor top from the entry (0.98) to the exits (-0.52)
constexpr float kSplitHalfWidth = 0.42f;
constexpr float kGuideZ = 0.16f;  // wall centres; inner faces 0.01 closer
constexpr float kOuterZ = 0.385f;
constexpr float kGuideEndX = 0.66f;
constexpr float kOuterBendX = 0.0f;
constexpr float kWallHeight = 0.21f;
constexpr float kFinPivotX = 0.10f;
constexpr float kFinLength = 0.6f;
constexpr float kFinAngle = 15.0f;  // start orientation: tip towards -z, the ball goes right

Material shaft_look() {
    Material m = Material::plastic(Color::rgb8(120, 190, 255, 90));
    m.receive_shadows = false;
    return m;
}

// Marbles in saturated colours, neighbours in the row far apart on the colour wheel
// so that balls queued in the elevator tell apart at a glance.
constexpr Color kBallColours[] = {
    Color::rgb8(220, 35, 45),   // ruby
    Color::rgb8(45, 130, 250),  // azure
    Color::rgb8(250, 200, 25),  // sunflower
    Color::rgb8(135, 55, 205),  // violet
    Color::rgb8(30, 175, 80),   // emerald
    Color::rgb8(250, 120, 20),  // tangerine
    Color::rgb8(0, 185, 200),   // turquoise
    Color::rgb8(230, 55, 150),  // magenta
    Color::rgb8(155, 215, 35),  // lime
};

Node& add_node(Node& parent, std::string name, Vec3 position, Quat rotation = Quat::identity()) {
    Node& n = parent.create_child(std::move(name));
    n.set_local_position(position);
    n.set_local_rotation(rotation);
    return n;
}

// A box as a leaf node: the unit mesh and a unit collider, scaled to `size`.
Node& add_box(Node& parent, std::string name, Vec3 centre, Vec3 size, Quat rotation,
              const std::shared_ptr<Mesh>& mesh, const Material* look, bool solid) {
    Node& n = add_node(parent, std::move(name), centre, rotation);
    n.set_local_scale(size);
    if (solid) {
        auto& c = n.add_component<eng::BoxCollider>(Vec3::one());
        c.set_friction(course_physics::kRailFriction);
    }
    if (look) n.add_component<eng::MeshRenderer>(mesh, *look);
    return n;
}

// A vertical plate standing on the segment a -> b of the xz plane.
void add_wall(Node& parent, const std::string& name, float ax, float az, float bx, float bz,
              float y0, float y1, float thickness, const std::shared_ptr<Mesh>& mesh,
              const Material& look) {
    const float dx = bx - ax;
    const float dz = bz - az;
    const float len = std::sqrt(dx * dx + dz * dz);
    const float yaw = std::atan2(-dz, dx) * eng::kRadToDeg;  // local x along the segment
    add_box(parent, name, {(ax + bx) * 0.5f, (y0 + y1) * 0.5f, (az + bz) * 0.5f},
            {len, y1 - y0, thickness}, Quat::angle_axis(yaw, Vec3::up()), mesh, &look, true);
}

// A static capsule bar from a to b.
void add_bar(Node& parent, const std::string& name, Vec3 a, Vec3 b, float radius,
             const std::shared_ptr<Mesh>& mesh, const Material& look) {
    Node& n = add_node(parent, name, (a + b) * 0.5f, Quat::look_rotation(b - a));
    auto& c = n.add_component<eng::CapsuleCollider>(radius, eng::distance(a, b) + 2.0f * radius,
                                                    eng::Axis::Z);
    c.set_friction(course_physics::kRailFriction);
    n.add_component<eng::MeshRenderer>(mesh, look);
}

// A capsule mesh lying along z, of total length `length`.
std::shared_ptr<Mesh> capsule_along_z(float radius, float length) {
    auto mesh = eng::make_capsule_mesh(radius, length, 12, 4);
    const Quat turn = Quat::angle_axis(90.0f, Vec3::right());  // y onto z
    for (Vec3& v : mesh->vertices) v = turn * v;
    for (Vec3& n : mesh->normals) n = turn * n;
    mesh->mark_changed();
    return mesh;
}

// The pusher bars' axis: the path of a pushed ball's centre, moved up and back so that a
// bar kPusherZ to the side touches the ball there.
Vec3 pusher_point(float x, float z) {
    const float reach = course_physics::kBallRadius + kTube;
    const float offset = std::sqrt(reach * reach - kPusherZ * kPusherZ);
    const float s = std::sqrt(0.5f);
    const float cx = 0.25f - offset * s;
    const float cy = kPushStart + offset * s;
    return {x, cy + (x - cx), z};
}

}  // namespace

Material ball_look(size_t index) {
    constexpr size_t count = sizeof(kBallColours) / sizeof(kBallColours[0]);
    // A polished plastic: white highlights on a clean colour, where metal would tint the
    // sky's reflection and grey every ball alike.
    Material m = Material::plastic(kBallColours[index % count]);
    m.roughness = 0.12f;
    return m;
}

CourseTemplates::CourseTemplates() {
    box_mesh_ = eng::make_box_mesh(Vec3::one());
    ball_mesh_ = eng::make_sphere_mesh(course_physics::kBallRadius, 24, 12);
    // Seen from the overview a ball is a few pixels across; a quarter of the facets draw the
    // same disc there, and its shadows.
    ball_mesh_->small_form = eng::make_sphere_mesh(course_physics::kBallRadius, 12, 6);
    ball_mesh_->small_form_below_pixels = 32.0f;
    pusher_mesh_ = capsule_along_z(
        kTube, eng::distance(pusher_point(kPusherBackX, 0), pusher_point(kPusherFrontX, 0)) +
                   2.0f * kTube);
    rolling_sound = make_rolling_sound();

    // Both running rails in one strong colour that stands out against the pale ground,
    // light enough that the tube's sheen and shading show at the overview's distance.
    rail_material = Material::plastic(Color::rgb8(38, 92, 215));
    rail_material.roughness = 0.2f;
    rail_material_red = Material::flat(Color::rgb8(230, 60, 50));

    parts.name = "parts";
    parts.build = [](Node& root) {
        auto& c = root.add_component<eng::CapsuleCollider>(0.5f, 2.0f, eng::Axis::Z);
        c.set_friction(course_physics::kRailFriction);
    };

    prefab_mesh_rail.name = "prefab_mesh_rail";
    prefab_mesh_rail.build = [](Node& root) { root.add_component<eng::MeshRenderer>(); };

    prefab_ball.name = "ball";
    prefab_ball.build = [this](Node& root) {
        auto& shape = root.add_component<eng::SphereCollider>(course_physics::kBallRadius);
        shape.set_friction(course_physics::kBallFriction);
        shape.set_restitution(0.0f);
        auto& body = root.add_component<eng::Rigidbody>(course_physics::kBallMass);
        body.set_drag(course_physics::kBallDrag);
        root.add_component<eng::AudioSource>();
        auto& b = root.add_component<ball>();
        b.sound_se = rolling_sound;
        // Each ball its own colour, by its place among the balls dropped before it.
        const size_t index = root.parent() ? root.parent()->child_count() - 1 : 0;
        root.add_component<eng::MeshRenderer>(ball_mesh_, ball_look(index));
    };

    elevator_box.name = "elevator_box";
    elevator_box.build = [this](Node& root) {
        auto& body = root.add_component<eng::Rigidbody>(1.0f);
        body.set_is_kinematic(true);
        body.set_use_gravity(false);
        root.add_component<game::elevator_box>();
        const float slope = kBoxSlopeDegrees * eng::kDegToRad;
        const float len = (kBoxFrontX - kBoxBackX) / std::cos(slope);
        const float mid = (kBoxFrontX + kBoxBackX) * 0.5f;
        // The top face passes through the ball's seat (0.25, 0) and rises towards +x.
        const Vec3 top{mid, (mid - 0.25f) * std::tan(slope), 0.0f};
        const Vec3 normal{-std::sin(slope), std::cos(slope), 0.0f};
        static const Material look = Material::plastic(Color::rgb8(255, 170, 40));
        add_box(root, "plate", top - normal * (kBoxThickness * 0.5f),
                {len, kBoxThickness, kBoxWidth},
                Quat::angle_axis(kBoxSlopeDegrees, Vec3::forward()), box_mesh_, &look, true);
    };

    elevator_frame.name = "elevator_frame";
    elevator_frame.build = [this](Node& root) {
        static const Material look = Material::metal(Color::rgb8(70, 80, 95), 0.4f);
        const float back = kBackWallX - kWallThickness * 0.5f;
        add_box(root, "back", {back, 0, 0}, {0.05f, 0.03f, 2 * kSideWallZ + 0.08f},
                Quat::identity(), box_mesh_, &look, false);
        for (float side : {-1.0f, 1.0f}) {
            add_box(root, side < 0 ? "left" : "right",
                    {(back + kSideWallFrontX) * 0.5f, 0, side * (kSideWallZ + 0.025f)},
                    {kSideWallFrontX - back, 0.03f, 0.03f}, Quat::identity(), box_mesh_, &look,
                    false);
        }
    };

    prefab_elevator.name = "prefab_elevator";
    prefab_elevator.build = [this](Node& root) {
        auto& lift = root.add_component<elevator>();
        lift.prefab_box = &elevator_box;
        lift.prefab_frame = &elevator_frame;

        static const Material glass = shaft_look();
        static const Material steel = Material::metal(Color::rgb8(180, 185, 195), 0.3f);
        const float wall_mid_y = kShaftTop * 0.5f;
        add_box(root, "shaft_back", {kBackWallX - kWallThickness * 0.5f, wall_mid_y, 0},
                {kWallThickness, kShaftTop, 2 * kSideWallZ + kWallThickness}, Quat::identity(),
                box_mesh_, &glass, true);
        const float side_back = kBackWallX - kWallThickness;
        for (float side : {-1.0f, 1.0f}) {
            add_box(root, side < 0 ? "shaft_left" : "shaft_right",
                    {(side_back + kSideWallFrontX) * 0.5f, wall_mid_y, side * (kSideWallZ + 0.01f)},
                    {kSideWallFrontX - side_back, kShaftTop, 0.02f}, Quat::identity(), box_mesh_,
                    &glass, true);
            add_bar(root, "shaft_pusher", pusher_point(kPusherBackX, side * kPusherZ),
                    pusher_point(kPusherFrontX, side * kPusherZ), kTube, pusher_mesh_, steel);
        }
    };

    switcher2.name = "switcher2";
    switcher2.build = [this](Node& root) {
        static const Material floor_look = Material::plastic(Color::rgb8(60, 170, 120));
        static const Material wall_look = Material::plastic(Color::rgb8(240, 240, 235));
        static const Material fin_look = Material::plastic(Color::rgb8(230, 70, 60));

        const float length = kSplitEntryX - kSplitExitX;
        const float tilt = std::atan(kSplitDrop / 1.5f);
        const float mid = (kSplitEntryX + kSplitExitX) * 0.5f;
        const Vec3 top{mid, -kSplitDrop + kSplitDrop * (mid + 0.52f) / 1.5f, 0.0f};
        const Vec3 normal{-std::sin(tilt), std::cos(tilt), 0.0f};
        add_box(root, "floor", top - normal * 0.02f,
                {length / std::cos(tilt), 0.04f, 2 * kSplitHalfWidth},
                Quat::angle_axis(tilt * eng::kRadToDeg, Vec3::forward()), box_mesh_, &floor_look,
                true);

        const float y0 = -0.03f;
        for (float side : {-1.0f, 1.0f}) {
            const std::string tag = side > 0 ? "_right" : "_left";
            add_wall(root, "guide" + tag, kSplitEntryX, side * kGuideZ, kGuideEndX, side * kGuideZ,
                     y0, kWallHeight, 0.02f, box_mesh_, wall_look);
            add_wall(root, "outer" + tag, kGuideEndX, side * kGuideZ, kOuterBendX, side * kOuterZ,
                     y0, kWallHeight, 0.02f, box_mesh_, wall_look);
            add_wall(root, "outer_straight" + tag, kOuterBendX, side * kOuterZ, kSplitExitX,
                     side * kOuterZ, y0, kWallHeight, 0.02f, box_mesh_, wall_look);
        }
        add_wall(root, "divider", kFinPivotX, 0.0f, kSplitExitX, 0.0f, y0, kWallHeight, 0.02f,
                 box_mesh_, wall_look);

        Node& fin =
            add_node(root, "fin", {kFinPivotX, 0, 0}, Quat::angle_axis(kFinAngle, Vec3::up()));
        auto& blade = fin.add_component<eng::BoxCollider>(Vec3{kFinLength, 0.19f, 0.02f});
        blade.set_center({kFinLength * 0.5f, 0.105f, 0.0f});
        blade.set_friction(0.2f);
        add_box(fin, "blade", {kFinLength * 0.5f, 0.105f, 0.0f}, {kFinLength, 0.19f, 0.02f},
                Quat::identity(), box_mesh_, &fin_look, false);

        Node& right = add_box(root, "switch_right", {-0.30f, 0.12f, 0.22f}, {0.3f, 0.24f, 0.3f},
                              Quat::identity(), box_mesh_, nullptr, false);
        right.add_component<eng::BoxCollider>(Vec3::one()).set_is_trigger(true);
        right.add_component<switch_right>();
        Node& left = add_box(root, "switch_left", {-0.30f, 0.12f, -0.22f}, {0.3f, 0.24f, 0.3f},
                             Quat::identity(), box_mesh_, nullptr, false);
        left.add_component<eng::BoxCollider>(Vec3::one()).set_is_trigger(true);
        left.add_component<switch_left>();
    };
}

void CourseTemplates::wire(Constract& builder) const {
    builder.parts = &parts;
    builder.switcher2 = &switcher2;
    builder.prefab_elevator = &prefab_elevator;
    builder.prefab_mesh_rail = &prefab_mesh_rail;
    builder.rail_material = rail_material;
    builder.rail_material_red = rail_material_red;
}

}  // namespace game
