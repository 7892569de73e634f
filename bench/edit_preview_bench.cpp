// Cost of regenerating a piece's preview, as the editor does on every move of a parameter
// panel's slider: the piece's geometry, the sweep of its segments into the red tube and its
// rail pieces under "CourseEditing", and the previous preview taken away. The target is a
// median of at most 2 ms for the largest pieces the panels allow (a 360-degree curve of
// radius 5 with both runways, a loop of radius 5), so a slider drag never drops a frame.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchData.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/construct/Constract.h"
#include "game/model/CourseLists.h"
#include "game/model/RailCommand.h"
#include "game/scenes/course_templates.h"

namespace {

// The editor's fresh course: one elevator, an open end at its top exit.
struct EditorCourse {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-preview-bench"))};
    game::Constract* builder = nullptr;
    game::RailCommandList commands = {game::RailCommand::CreateElevator({5, 0, -3}, 180, 0.05f)};
    game::RailVertexLists rails = {{}};
    game::RailCameraList cameras;
    game::RailVertexPtr open_end;

    EditorCourse() {
        engine.scenes().register_scene("Bench", [this](eng::Scene& scene) {
            auto& store = scene.create_node("Templates").add_component<game::CourseTemplateStore>();
            scene.create_node("Course");
            scene.create_node("CourseEditing");
            builder = &scene.create_node("Script").add_component<game::Constract>();
            store.templates.wire(*builder);
        });
        engine.scenes().load("Bench");
        engine.run_frames(1);
        open_end = builder->buildTemporary(commands, rails, cameras);
    }
    // What the next frame does with the previous preview and the new rail pieces.
    void settle() {
        engine.get<eng::PhysicsWorld>().advance(0.0f);
        engine.finish_pending_destroys();
    }
    // What one preview placed: the tube holders and the rail pieces.
    double preview_objects() const {
        return static_cast<double>(engine.scenes().find("CourseEditing")->child_count());
    }
};

void BM_CurvePreview(benchmark::State& state) {
    EditorCourse c;
    for (auto _ : state) {
        c.builder->DrawEditingCurve(*c.open_end, 5, 360, 30, 1, 5, 5);
        c.settle();
    }
    state.counters["objects"] = c.preview_objects();
}
BENCHMARK(BM_CurvePreview)->Unit(benchmark::kMillisecond);

void BM_LoopPreview(benchmark::State& state) {
    EditorCourse c;
    for (auto _ : state) {
        c.builder->DrawEditingLoop(*c.open_end, 5, 0.3f);
        c.settle();
    }
    state.counters["objects"] = c.preview_objects();
}
BENCHMARK(BM_LoopPreview)->Unit(benchmark::kMillisecond);

}  // namespace
