// The editor's own costs with the built-in course map4 under edit: a rebuild of the course
// (edit_rend, run after every accepted change) and a whole frame of the editor scene,
// headless and drawn on the offscreen video driver at 1280x720. The drawn figure of the
// program itself (`--frames 600 --stats`) is bench/edit_frame_figure.sh.
#include <benchmark/benchmark.h>

#include "EditBench.h"
#include "FrameBench.h"
#include "game/model/SaveData.h"

namespace {

void BM_EditRend_Map4(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-edit-rend"))};
    game::Edit& edit = bench::open_editor_with_map4(engine);
    for (auto _ : state) {
        edit.edit_rend();
        // The rebuild's old objects go at the end of the frame, as they do in the editor.
        state.PauseTiming();
        engine.run_frames(1);
        state.ResumeTiming();
    }
    game::SaveData::detach();
}
BENCHMARK(BM_EditRend_Map4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EditFrameHeadless_Map4(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-edit-frame"))};
    bench::open_editor_with_map4(engine);
    for (auto _ : state) engine.run_frames(1);
    game::SaveData::detach();
}
BENCHMARK(BM_EditFrameHeadless_Map4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EditFrameDrawn_Map4(benchmark::State& state) {
    eng::Engine engine{bench::drawn_config(state, "rollway-bench-edit-drawn")};
    if (!bench::can_draw(engine, state)) return;
    bench::open_editor_with_map4(engine);
    bench::time_frames(engine, state);
    game::SaveData::detach();
}
BENCHMARK(BM_EditFrameDrawn_Map4)->Apply(bench::drawn_frame_runs);

}  // namespace
