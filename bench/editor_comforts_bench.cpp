// The editor's comforts on the built-in course.
//
// Undo and redo: one press of "Button_Undo" or "Button_Redo" with map4 under edit, until
// the restored course is rebuilt and its rail pieces are in the physics world (the old
// course gone). Target: at most 10 ms each.
//
// The course check: wall time from "Button_Check" to the first figures (a headless engine
// of its own built on the worker thread, the course built, one simulated second with nine
// balls). Target: at most 3 s. And the editor's drawn frame (1280x720) while a check runs
// against the idle frame. Target: the running frame within 10 % of the idle one (the counter
// "ratio" at most 1.1).
//
// The cost guard of every decide: the copy kept to put a refused change back and the cost
// check of the course it would leave, with map4 under edit. Target: at most 1 ms, next to a
// rebuild that takes far longer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "FrameBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/TextResources.h"
#include "game/editor/CourseCheck.h"
#include "game/editor/Edit.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// The editor with map4 loaded from slot 0 and nine balls set for play.
game::Edit& start_editor(eng::Engine& engine) {
    game::register_scenes(engine);
    game::SaveData::savedata_ball_set(9);
    const game::CourseLists c = bench::map4();
    game::CourceData::save(0, c.commands, c.rails, c.cameras);
    engine.scenes().load("Edit");
    engine.run_frames(2);
    game::Edit& edit = *engine.scenes().find("Script")->get_component<game::Edit>();
    edit.course_load_slot(0);
    engine.run_frames(1);
    return edit;
}

// What follows a rebuild before the next frame draws: the physics world takes the new
// pieces, the old course goes.
void settle(eng::Engine& engine) {
    engine.get<eng::PhysicsWorld>().advance(0.0f);
    engine.finish_pending_destroys();
}

void undo_redo(benchmark::State& state, bool time_undo) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-undo"))};
    game::Edit& edit = start_editor(engine);
    edit.rail_cam[0]->point.y += 1.0f;  // one step to go back and forth over
    edit.commit_change();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        edit.edit_undo();
        settle(engine);
        const auto t1 = Clock::now();
        edit.edit_redo();
        settle(engine);
        const auto t2 = Clock::now();
        state.SetIterationTime(
            std::chrono::duration<double>(time_undo ? t1 - t0 : t2 - t1).count());
    }
    state.counters["target_ms"] = 10;
    game::SaveData::detach();
}

void BM_EditUndo_Map4(benchmark::State& state) {
    undo_redo(state, true);
}
void BM_EditRedo_Map4(benchmark::State& state) {
    undo_redo(state, false);
}
BENCHMARK(BM_EditUndo_Map4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EditRedo_Map4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EditDecideBudgetGuard_Map4(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-guard"))};
    game::Edit& edit = start_editor(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(edit.change_within_budget([] {}, ""));
    }
    state.counters["target_ms"] = 1;
    game::SaveData::detach();
}
BENCHMARK(BM_EditDecideBudgetGuard_Map4)->Unit(benchmark::kMillisecond);

void BM_CourseCheckFirstFigures_Map4(benchmark::State& state) {
    const game::CourseLists course = bench::map4();
    game::CourseCheck check;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        check.start(course, 9);
        while (!check.figures()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        check.cancel();
    }
    state.counters["target_s"] = 3;
}
BENCHMARK(BM_CourseCheckFirstFigures_Map4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Idle frames and frames with a check running, in alternating stretches of one run, so
// that a machine whose load drifts weighs both alike. The press of "Button_Check" falls in
// the frame it starts; stopping a check (which a change does) is not timed.
void BM_EditFrameDrawn_WhileChecking_Map4(benchmark::State& state) {
    eng::Engine engine{bench::drawn_config(state, "rollway-bench-edit-drawn")};
    if (!bench::can_draw(engine, state)) return;
    game::Edit& edit = start_editor(engine);
    constexpr int kStretch = 120;  // frames
    double seconds[2] = {0.0, 0.0};
    long frames[2] = {0, 0};
    long frame = 0;
    for (auto _ : state) {
        const int checking = static_cast<int>((frame++ / kStretch) % 2);
        if (!checking && edit.check().running()) {
            state.PauseTiming();
            edit.check().cancel();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        if (checking && !edit.check().running()) edit.course_check();
        engine.frame(eng::Engine::kFixedFrame);
        seconds[checking] += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames[checking];
    }
    const double idle_ms = frames[0] ? 1000.0 * seconds[0] / static_cast<double>(frames[0]) : 0;
    const double busy_ms = frames[1] ? 1000.0 * seconds[1] / static_cast<double>(frames[1]) : 0;
    state.counters["idle_ms"] = idle_ms;
    state.counters["checking_ms"] = busy_ms;
    state.counters["ratio"] = idle_ms > 0.0 ? busy_ms / idle_ms : 0.0;
    state.counters["target_ratio"] = 1.1;
    game::SaveData::detach();
}
BENCHMARK(BM_EditFrameDrawn_WhileChecking_Map4)
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(8.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
