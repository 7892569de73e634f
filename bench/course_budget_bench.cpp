// Cost of the course-cost check (game::course_cost_check) on the largest documents a slot
// or an import may hold (4 MiB), after the document has been read. Every way a course comes
// in runs it, so it must stay cheap however the 4 MiB are spent. Target: at most 1 ms each.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchData.h"
#include "engine/platform/TextResources.h"
#include "game/construct/CourseBudget.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"

namespace {

using Lists = game::CourseLists;

// The lists as a loader has them after reading a document of about `bytes` made by `grow`.
template <class Grow>
Lists from_document_of(size_t bytes, Grow grow) {
    Lists c = bench::map4();
    while (game::CourceData::to_document(
               game::CourceData::from_lists(0, c.commands, c.rails, c.cameras))
               .size() < bytes) {
        grow(c, 4096);
    }
    const std::string doc = game::CourceData::to_document(
        game::CourceData::from_lists(0, c.commands, c.rails, c.cameras));
    const auto data = game::CourceData::from_document(doc);
    if (!data) return c;
    return {data->getCommanList(), data->getVertexList(), *data->rail_cam_list};
}

constexpr size_t kDocumentBytes = game::CourceData::kMaxDocumentBytes - 64 * 1024;

void run_check(benchmark::State& state, const Lists& c) {
    for (auto _ : state) {
        std::string why = game::course_cost_check(c.commands, c.rails, c.cameras);
        benchmark::DoNotOptimize(why);
    }
}

void BM_CheckMap4(benchmark::State& state) {
    run_check(state, bench::map4());
}
BENCHMARK(BM_CheckMap4)->Unit(benchmark::kMicrosecond);

// Short straight points on the first rail: within the area, over the piece budget.
void BM_CheckManyPoints(benchmark::State& state) {
    static const Lists c = from_document_of(kDocumentBytes, [](Lists& l, int n) {
        for (int i = 0; i < n; ++i) {
            auto v = l.rails[0].back()->Clone();
            v->point = {i % 2 ? 0.5f : -0.5f, 0.0f, 0.0f};
            l.rails[0].push_back(v);
        }
    });
    run_check(state, c);
}
BENCHMARK(BM_CheckManyPoints)->Unit(benchmark::kMicrosecond);

void BM_CheckManyCameras(benchmark::State& state) {
    static const Lists c = from_document_of(kDocumentBytes, [](Lists& l, int n) {
        for (int i = 0; i < n; ++i) l.cameras.push_back(l.cameras.front());
    });
    run_check(state, c);
}
BENCHMARK(BM_CheckManyCameras)->Unit(benchmark::kMicrosecond);

void BM_CheckManySplitters(benchmark::State& state) {
    static const Lists c = from_document_of(kDocumentBytes, [](Lists& l, int n) {
        for (int i = 0; i < n && l.commands.size() < game::CourceData::kMaxCommands; ++i) {
            l.commands.push_back(game::RailCommand::CreateSplitter(1, 1));
        }
        // Commands alone stop at their own limit; the rest of the bytes are empty rails.
        for (int i = 0; i < n; ++i) l.rails.emplace_back();
    });
    run_check(state, c);
}
BENCHMARK(BM_CheckManySplitters)->Unit(benchmark::kMicrosecond);

// Many points spread over many rails, each rail a few segments: the walk goes through
// rails until the budget is spent.
void BM_CheckManyRails(benchmark::State& state) {
    static const Lists c = from_document_of(kDocumentBytes, [](Lists& l, int n) {
        for (int i = 0; i < n / 8; ++i) {
            l.rails.push_back(l.rails[1]);
            if (l.commands.size() < 60)
                l.commands.push_back(game::RailCommand::CreateSplitter(1, 1));
        }
    });
    run_check(state, c);
}
BENCHMARK(BM_CheckManyRails)->Unit(benchmark::kMicrosecond);

}  // namespace
