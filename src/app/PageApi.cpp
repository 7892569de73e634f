/*
 * Keeps borrowed pointers to the running engine and its frame statistics and renders them as JSON
 * text on request. Whoever publishes them must publish null before either object is destroyed,
 * since both readers follow the pointers unchecked beyond null.
 */
#include "app/PageApi.h"

#include <nlohmann/json.hpp>

#include "app/FrameStats.h"
#include "app/SceneDump.h"

namespace app {

namespace {

const eng::Engine* g_engine = nullptr;
const FrameStats* g_stats = nullptr;

}  // namespace

void publish_to_page(const eng::Engine* engine, const FrameStats* stats) {
    g_engine = engine;
    g_stats = stats;
}

std::string page_scene_dump() {
    if (!g_engine) return "null";
    return dump_scenes(*g_engine).dump();
}

std::string page_frame_stats() {
    if (!g_stats) return "null";
    // The statistics are in seconds; the factor 1000 makes them the milliseconds that the keys
    // promise.
    const nlohmann::json j = {{"frames", g_stats->count()},
                              {"median_ms", g_stats->median() * 1000.0},
                              {"p95_ms", g_stats->percentile(95) * 1000.0},
                              {"max_ms", g_stats->max() * 1000.0},
                              {"total_ms", g_stats->total() * 1000.0},
                              {"draw_calls", g_stats->mean_draw_calls()}};
    return j.dump();
}

}  // namespace app
