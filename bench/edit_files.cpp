// What the editor's file commands cost with the built-in course map4 under edit: a save
// (thumbnail rendered on the offscreen video driver, encoded, both files written), and
// loading a slot into the editor (reading, checking, rebuilding the course).
#include <benchmark/benchmark.h>

#include "EditBench.h"
#include "FrameBench.h"
#include "engine/core/Engine.h"
#include "game/editor/Edit.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"

namespace {

using bench::open_editor_with_map4;

void BM_SaveMap4(benchmark::State& state) {
    eng::Engine engine{bench::drawn_config(state, "rollway-bench-edit-save")};
    if (!bench::can_draw(engine, state)) return;
    game::Edit& edit = open_editor_with_map4(engine);
    for (auto _ : state) {
        if (!edit._save(0)) state.SkipWithError("the save failed");
    }
    game::SaveData::detach();
}
BENCHMARK(BM_SaveMap4)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadSlotIntoEditor(benchmark::State& state) {
    auto config = eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-edit-load"));
    eng::Engine engine{config};
    game::Edit& edit = open_editor_with_map4(engine);
    game::CourceData::save(1, edit.rail_command, edit.rail_vertex_list, edit.rail_cam);
    for (auto _ : state) {
        edit.course_load_slot(1);
        state.PauseTiming();
        // The course replaced by the load goes at the end of the frame.
        engine.run_frames(1);
        state.ResumeTiming();
    }
    game::SaveData::detach();
}
BENCHMARK(BM_LoadSlotIntoEditor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
