#pragma once

// What the frame benchmarks share: an engine that draws to a window on the offscreen video
// driver, sized by the run's two arguments (width, height), and frames timed whole.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "BenchData.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace bench {

// The offscreen driver (unless the caller's environment names another), no vsync, no log
// echo, a window of range(0) x range(1).
inline eng::EngineConfig drawn_config(const benchmark::State& state, const char* dir_name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::EngineConfig config;
    config.data_dir = fresh_dir(dir_name);
    config.window_width = static_cast<int>(state.range(0));
    config.window_height = static_cast<int>(state.range(1));
    config.vsync = false;
    config.echo_log = false;
    return config;
}

// False, with the run marked as skipped, where the driver gave no OpenGL context.
inline bool can_draw(eng::Engine& engine, benchmark::State& state) {
    if (!engine.get<eng::Renderer>().is_null()) return true;
    state.SkipWithError("no OpenGL context");
    return false;
}

// Whole frames, drawing included; the draw calls of the last one go with the result.
inline void time_frames(eng::Engine& engine, benchmark::State& state) {
    for (auto _ : state) engine.frame(eng::Engine::kFixedFrame);
    state.counters["draw_calls"] = engine.get<eng::Renderer>().last_frame_stats().draw_calls;
}

// How a drawn frame is measured: 1280x720, in real time (the driver's threads count), five
// repetitions of at least two seconds, the aggregates only.
inline void drawn_frame_runs(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace bench
