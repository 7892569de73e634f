// Physics cost of a running course and of a course rebuild.
//
// Stepping: 9 balls rolling round a ring of two capsule rails (2,000 static pieces) at 240
// substeps a second, through the engine and in a bare Bullet world holding the same bodies.
// The rate counter `sim_s` is simulated seconds per wall-clock second.
//
// Rebuild: creating and destroying the 2,000 rail-piece colliders of a course.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchData.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using eng::Vec3;

constexpr int kBalls = 9;
constexpr int kPiecesPerRail = 1000;
constexpr float kRingRadius = 20.0f;
constexpr float kGauge = 0.2f;
constexpr float kRailRadius = 0.02f;
constexpr float kBallRadius = 0.125f;
constexpr float kBallSpeed = 3.0f;
constexpr float kPi = 3.14159265f;
constexpr int kSubstepsPerSecond = 240;

struct Pose {
    Vec3 position;
    eng::Quat rotation;
};

struct Piece {
    Pose pose;
    float length;
};

// Pieces of both rails; each capsule's caps centre on the joints so the tube is smooth.
std::vector<Piece> ring_pieces() {
    std::vector<Piece> pieces;
    for (const float r : {kRingRadius - kGauge / 2, kRingRadius + kGauge / 2}) {
        const float length = 2 * kPi * r / kPiecesPerRail;
        for (int i = 0; i < kPiecesPerRail; ++i) {
            const float a = 2 * kPi * (i + 0.5f) / kPiecesPerRail;
            const Vec3 p{r * std::cos(a), 1.0f, r * std::sin(a)};
            const Vec3 tangent{-std::sin(a), 0.0f, std::cos(a)};
            pieces.push_back({{p, eng::Quat::look_rotation(tangent)}, length});
        }
    }
    return pieces;
}

struct BallStart {
    Vec3 position;
    Vec3 velocity;
};

std::vector<BallStart> ball_starts() {
    const float rest = std::sqrt((kBallRadius + kRailRadius) * (kBallRadius + kRailRadius) -
                                 (kGauge / 2) * (kGauge / 2));
    std::vector<BallStart> balls;
    for (int k = 0; k < kBalls; ++k) {
        const float a = 2 * kPi * k / kBalls;
        balls.push_back({{kRingRadius * std::cos(a), 1.0f + rest, kRingRadius * std::sin(a)},
                         Vec3{-std::sin(a), 0.0f, std::cos(a)} * kBallSpeed});
    }
    return balls;
}

// The course in the engine: nodes with colliders and bodies, as the builder and the play
// controller make them.
struct EngineCourse {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway_physics_bench"))};
    eng::Scene scene{engine, "bench"};

    EngineCourse() {
        eng::Node& course = scene.create_node("Course");
        for (const Piece& p : ring_pieces()) add_piece(course, p);
        eng::Node& balls = scene.create_node("Balls");
        for (const BallStart& b : ball_starts()) {
            eng::Node& n = balls.create_child("ball");
            n.set_position(b.position);
            n.add_component<eng::SphereCollider>(kBallRadius);
            n.add_component<eng::Rigidbody>().set_velocity(b.velocity);
        }
        engine.run_frames(60);  // settle into rolling
    }
    ~EngineCourse() { engine.finish_pending_destroys(); }

    static void add_piece(eng::Node& course, const Piece& p, bool collider = true) {
        eng::Node& n = course.create_child("parts");
        n.set_position(p.pose.position);
        n.set_rotation(p.pose.rotation);
        n.set_local_scale({2 * kRailRadius, 2 * kRailRadius, p.length / 2});
        if (!collider) return;
        n.add_component<eng::CapsuleCollider>(0.5f, 2.0f + 4.0f * kRailRadius / p.length,
                                              eng::Axis::Z);
    }
};

// The same bodies straight in Bullet, set up the way its manual shows.
struct BareCourse {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareCourse(bool tuned) {
        world.setGravity(btVector3(0, -9.81f, 0));
        if (tuned) world.setForceUpdateAllAabbs(false);
        float last_length = -1.0f;
        btCollisionShape* rail = nullptr;
        for (const Piece& p : ring_pieces()) {
            if (p.length != last_length) {
                shapes.push_back(std::make_unique<btCapsuleShapeZ>(kRailRadius, p.length));
                rail = shapes.back().get();
                last_length = p.length;
            }
            add(rail, 0.0f, p.pose, Vec3::zero());
        }
        shapes.push_back(std::make_unique<btSphereShape>(kBallRadius));
        for (const BallStart& b : ball_starts()) {
            add(shapes.back().get(), 1.0f, {b.position, eng::Quat::identity()}, b.velocity);
        }
        for (int i = 0; i < 60 * 4; ++i) step();
    }
    ~BareCourse() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void add(btCollisionShape* shape, float mass, const Pose& pose, Vec3 velocity) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        const eng::Quat& q = pose.rotation;
        info.m_startWorldTransform =
            btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                        btVector3(pose.position.x, pose.position.y, pose.position.z));
        info.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        if (mass > 0) {
            body->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
            body->setDamping(0, 1 - std::exp(-0.05f));
            body->setSleepingThresholds(0.02f, 0.05f);
        }
        world.addRigidBody(body);
    }
    void step() { world.stepSimulation(1.0f / kSubstepsPerSecond, 0, 1.0f / kSubstepsPerSecond); }
};

void report(benchmark::State& state) {
    state.counters["sim_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One iteration is one simulated second.
void BM_Stepping_EngineFrames(benchmark::State& state) {
    EngineCourse c;
    for (auto _ : state) c.engine.run_frames(60);
    report(state);
}
BENCHMARK(BM_Stepping_EngineFrames)->Unit(benchmark::kMillisecond);

void BM_Stepping_EnginePhysicsOnly(benchmark::State& state) {
    EngineCourse c;
    auto& world = c.engine.get<eng::PhysicsWorld>();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) world.advance(eng::Engine::kFixedFrame);
    }
    report(state);
}
BENCHMARK(BM_Stepping_EnginePhysicsOnly)->Unit(benchmark::kMillisecond);

void BM_Stepping_BareBullet(benchmark::State& state) {
    BareCourse c(state.range(0) != 0);
    for (auto _ : state) {
        for (int i = 0; i < kSubstepsPerSecond; ++i) c.step();
    }
    report(state);
}
// 0: Bullet's defaults; 1: with static boxes left alone, as the engine does.
BENCHMARK(BM_Stepping_BareBullet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Creating the rail pieces of a course and destroying them again, as a rebuild does.
// Arg: distinct piece lengths (2 = the ring; 2000 = every piece its own length).
void BM_Rebuild_RailColliders(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway_physics_bench"))};
    eng::Scene scene{engine, "bench"};
    eng::Node& course = scene.create_node("Course");
    auto& world = engine.get<eng::PhysicsWorld>();
    std::vector<Piece> pieces = ring_pieces();
    if (state.range(0) > 2) {
        for (size_t i = 0; i < pieces.size(); ++i) pieces[i].length *= 1.0f + 1e-4f * i;
    }
    const bool colliders = state.range(1) != 0;
    for (auto _ : state) {
        for (const Piece& p : pieces) EngineCourse::add_piece(course, p, colliders);
        world.advance(0.0f);  // the world takes the new pieces in
        course.detach_children();
        engine.finish_pending_destroys();
    }
    state.counters["pieces/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * pieces.size()), benchmark::Counter::kIsRate);
    engine.finish_pending_destroys();
}
// {distinct lengths, with colliders}; {2, 0} is the same nodes without colliders.
BENCHMARK(BM_Rebuild_RailColliders)
    ->Args({2, 1})
    ->Args({2000, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
