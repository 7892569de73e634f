// What the editor's recovery file costs: the frame's part (a deep copy of the course, the only
// work done on the frame thread) and the background job's (the document text and the write
// through a temporary file and a rename), on map4 and on a course at the document's vertex
// limit. Target: the frame's part well under a millisecond on map4, so the frame that posts a
// write stays under 20 ms on two cores however the disk does.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchData.h"
#include "game/editor/CourseRecovery.h"
#include "game/model/CourceData.h"

namespace {

// One elevator and one line as long as the document allows.
game::CourseLists largest() {
    game::CourseLists c = bench::map4();
    game::RailVertexList line;
    for (std::size_t i = 0; i < game::CourceData::kMaxVertices / 2; ++i) {
        auto v = std::make_shared<game::RailVertex>(eng::Vec3{0.01f, 0.0f, 0.0f},
                                                    eng::Vec3{0.005f, 0.0f, 0.0f});
        line.push_back(v);
    }
    c.rails.push_back(std::move(line));
    return c;
}

void frame_part(benchmark::State& state, const game::CourseLists& course) {
    for (auto _ : state) benchmark::DoNotOptimize(game::deep_copy(course));
}

void job_part(benchmark::State& state, const game::CourseLists& course) {
    game::CourceData::set_folder(bench::fresh_dir("rollway-bench-recovery"));
    std::filesystem::create_directories(game::CourceData::folder());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = game::recovery::file_text(2, "Bench", true, course);
        game::recovery::write(game::recovery::file_path(), text);
        bytes = text.size();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_RecoveryFramePart_Map4(benchmark::State& state) {
    frame_part(state, bench::map4());
}
BENCHMARK(BM_RecoveryFramePart_Map4)->Unit(benchmark::kMicrosecond);

void BM_RecoveryFramePart_Largest(benchmark::State& state) {
    frame_part(state, largest());
}
BENCHMARK(BM_RecoveryFramePart_Largest)->Unit(benchmark::kMillisecond);

void BM_RecoveryJob_Map4(benchmark::State& state) {
    job_part(state, bench::map4());
}
BENCHMARK(BM_RecoveryJob_Map4)->Unit(benchmark::kMillisecond);

void BM_RecoveryJob_Largest(benchmark::State& state) {
    job_part(state, largest());
}
BENCHMARK(BM_RecoveryJob_Largest)->Unit(benchmark::kMillisecond);

}  // namespace
