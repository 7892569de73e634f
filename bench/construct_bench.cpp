// Cost of rebuilding the built-in course, as the editor does after every accepted change and
// on every drag of a point: assembly, sweep, tube meshes and the rail pieces with their
// colliders taken into the physics world (and the previous course removed).
//
// Against it: Bullet alone creating and removing the same rail-piece colliders (capsules of
// the same poses and lengths, equal lengths sharing a shape), in the same run. The target is
// a median under 5 ms and at most 1.5 times the Bullet-only cost.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "BenchData.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/TextResources.h"
#include "game/construct/Constract.h"
#include "game/model/CourseScript.h"
#include "game/scenes/course_templates.h"
#include "game/simulation/CourseSimulation.h"

namespace {

// A scene with "Course" and a builder on "Script", as the editor has.
struct BuilderScene {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-construct-bench"))};
    game::Constract* builder = nullptr;

    BuilderScene() {
        engine.scenes().register_scene("Bench", [this](eng::Scene& scene) {
            auto& store = scene.create_node("Templates").add_component<game::CourseTemplateStore>();
            scene.create_node("Course");
            builder = &scene.create_node("Script").add_component<game::Constract>();
            store.templates.wire(*builder);
        });
        engine.scenes().load("Bench");
        engine.run_frames(1);
    }
    void rebuild(game::CourseLists& c) {
        builder->buildTemporary(c.commands, c.rails, c.cameras);
        engine.get<eng::PhysicsWorld>().advance(0.0f);  // the world takes the pieces in
        engine.finish_pending_destroys();               // and the old course goes
    }
};

struct PiecePose {
    btTransform pose;
    float length;  // capsule height between the cap centres
};

std::vector<PiecePose> map4_pieces() {
    BuilderScene scene;
    game::CourseLists c = bench::map4();
    scene.rebuild(c);
    std::vector<PiecePose> out;
    for (const auto& n : scene.engine.scenes().find("Course")->children()) {
        if (n->name() != "parts") continue;
        const eng::Vec3 p = n->position();
        const eng::Quat q = n->rotation();
        const float radius = 0.5f * n->local_scale().x;
        const float height = 2.0f * n->local_scale().z;
        out.push_back({btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)),
                       std::max(0.0f, height - 2.0f * radius)});
    }
    return out;
}

void BM_BuildTemporary_Map4(benchmark::State& state) {
    BuilderScene scene;
    game::CourseLists c = bench::map4();
    scene.rebuild(c);
    size_t pieces = 0;
    for (auto _ : state) {
        scene.rebuild(c);
        pieces = scene.builder->course_parent->child_count();
    }
    state.counters["scene_objects"] = static_cast<double>(pieces);
}
BENCHMARK(BM_BuildTemporary_Map4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Bullet's part alone: shapes, collision objects and their broadphase entries for every
// piece, into a fresh world each time (setting up and tearing down the world is not timed).
void BM_BulletOnly_Map4RailPieces(benchmark::State& state) {
    const std::vector<PiecePose> pieces = map4_pieces();
    struct World {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
        std::map<float, std::unique_ptr<btCapsuleShapeZ>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        ~World() {
            for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
                world.removeCollisionObject(world.getCollisionObjectArray()[i]);
            }
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>();
        w->world.setForceUpdateAllAabbs(false);
        w->objects.reserve(pieces.size());
        state.ResumeTiming();
        for (const PiecePose& p : pieces) {
            auto& shape = w->shapes[p.length];
            if (!shape) shape = std::make_unique<btCapsuleShapeZ>(0.02f, p.length);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            obj->setWorldTransform(p.pose);
            w->world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::DefaultFilter);
            w->objects.push_back(std::move(obj));
        }
        benchmark::DoNotOptimize(w->world.getNumCollisionObjects());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_BulletOnly_Map4RailPieces)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
