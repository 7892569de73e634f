// A frame of play: the scene "Main" with the built-in course and nine balls circulating,
// everything a frame does (gestures, physics substeps, ball sounds, rising boxes, the
// controller's camera and fall check, the HUD) with and without drawing.
//
// Headless (null renderer and audio) is the CPU cost of the game itself; drawn runs on the
// offscreen video driver at 1280x720 (llvmpipe on a machine without a GPU).
#include <benchmark/benchmark.h>

#include "FrameBench.h"
#include "engine/core/Engine.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"

namespace {

// Loads "Main" with nine balls and lets them spread out along the course first.
void start_play(eng::Engine& engine) {
    game::register_scenes(engine);
    game::SaveData::savedata_ball_set(9);
    engine.scenes().load("Main");
    engine.run_frames(600);
}

void BM_PlayFrameHeadless(benchmark::State& state) {
    eng::Engine engine{
        eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-play-headless"))};
    start_play(engine);
    for (auto _ : state) engine.run_frames(1);
    game::SaveData::detach();
}
BENCHMARK(BM_PlayFrameHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PlayFrameDrawn(benchmark::State& state) {
    eng::Engine engine{bench::drawn_config(state, "rollway-bench-play-drawn")};
    if (!bench::can_draw(engine, state)) return;
    start_play(engine);
    bench::time_frames(engine, state);
    game::SaveData::detach();
}
BENCHMARK(BM_PlayFrameDrawn)->Apply(bench::drawn_frame_runs);

}  // namespace
