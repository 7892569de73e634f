// Frame time of the renderer's showcase scene (rails, nine balls, the elevator, shadows)
// at 1280x720 on the offscreen video driver: what a frame of play costs to draw here.
#include <benchmark/benchmark.h>

#include "FrameBench.h"
#include "app/RenderDemo.h"
#include "engine/core/Engine.h"

static void BM_DemoFrame(benchmark::State& state) {
    eng::Engine engine{bench::drawn_config(state, "rollway-bench-render")};
    if (!bench::can_draw(engine, state)) return;
    app::open_render_demo(engine, 0);
    bench::time_frames(engine, state);
}
BENCHMARK(BM_DemoFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(3.0);
