#pragma once

#include <string>

namespace eng {
class Engine;
}

namespace app {

class FrameStats;

// What a web page (and its tests) may read of the running game. Null when none runs.
void publish_to_page(const eng::Engine* engine, const FrameStats* stats);
// The input scripts' dump-scene JSON of the running game; "null" without one.
std::string page_scene_dump();
// The `--stats` figures of the frames so far, as JSON: frames, median_ms, p95_ms, max_ms,
// total_ms (of all frames: the mean of a stretch is the difference of two readings),
// draw_calls (per frame).
std::string page_frame_stats();

}  // namespace app
