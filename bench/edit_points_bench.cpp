// What point editing costs on the built-in course map4 under edit: one step of a point drag
// (the edited vertex put into the built course, every rail swept again with its pieces taken
// into the physics world, the editor's markers drawn again), and the picking a tap runs over
// every elevator and every vertex of the course. Targets: median at most 5 ms for the drag
// step, 0.5 ms for the tap.
#include <benchmark/benchmark.h>

#include "EditBench.h"
#include "FrameBench.h"
#include "engine/math/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/construct/Constract.h"
#include "game/model/SaveData.h"

namespace {

using eng::Vec3;

// The point editor open on a point in the middle of map4's first line.
game::Edit& open_point_editor(eng::Engine& engine) {
    game::Edit& edit = bench::open_editor_with_map4(engine);
    edit.editmode_button(game::Edit::EM_EDIT);
    const Vec3 p = edit.rail_const->vertex_list[0][5]->point;
    edit.MainCam->set_position_and_rotation(p + Vec3{0, 0, -8}, eng::Quat::identity());
    const Vec3 s = edit.main_cam->world_to_screen(p);
    edit.editselect_onTap({s.x, s.y, 0});
    return edit;
}

void BM_PointDragStep_Map4(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-points"))};
    game::Edit& edit = open_point_editor(engine);
    if (edit.edit_sub_mode != game::Edit::ESM_EDIT_POINT) {
        state.SkipWithError("the tap did not open the point editor");
        return;
    }
    float step = 0.01f;
    for (auto _ : state) {
        edit.addPoint->point.y += step;
        step = -step;
        edit.editpoint_update();
        engine.get<eng::PhysicsWorld>().advance(0.0f);  // the world takes the pieces in
        engine.finish_pending_destroys();               // and the old rails go
    }
    state.counters["course_objects"] =
        static_cast<double>(edit.rail_const->course_parent->child_count());
    game::SaveData::detach();
}
BENCHMARK(BM_PointDragStep_Map4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TapPicking_Map4(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig::headless(bench::fresh_dir("rollway-bench-picking"))};
    game::Edit& edit = bench::open_editor_with_map4(engine);
    edit.editmode_button(game::Edit::EM_EDIT);
    // The whole course in view, and a tap beside it, so that every object is measured and
    // none is taken.
    edit.MainCam->set_position_and_rotation({0, 12, -30}, eng::Quat::look_rotation({0, -12, 30}));
    size_t vertices = 0;
    for (const auto& line : edit.rail_const->vertex_list) vertices += line.size();
    for (auto _ : state) {
        edit.editselect_onTap({-500, -500, 0});
        benchmark::DoNotOptimize(edit.edit_sub_mode);
    }
    if (edit.edit_sub_mode != game::Edit::ESM_SELECT) state.SkipWithError("the tap took something");
    state.counters["vertices"] = static_cast<double>(vertices);
    game::SaveData::detach();
}
BENCHMARK(BM_TapPicking_Map4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
