// Frame time of the renderer's showcase scene (rails, nine balls, the elevator, shadows)
// at 1280x720 on the offscreen video driver: what a frame of play costs to draw here.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/RenderDemo.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

static void BM_DemoFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::EngineConfig config;
    config.data_dir = std::filesystem::temp_directory_path() / "rollway-bench-render";
    config.window_width = static_cast<int>(state.range(0));
    config.window_height = static_cast<int>(state.range(1));
    config.vsync = false;
    config.echo_log = false;
    eng::Engine engine{config};
    if (engine.get<eng::Renderer>().is_null()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    app::open_render_demo(engine, 0);
    for (auto _ : state) engine.frame(eng::Engine::kFixedFrame);
    state.counters["draw_calls"] = engine.get<eng::Renderer>().last_frame_stats().draw_calls;
}
BENCHMARK(BM_DemoFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(3.0);
