#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/WorkerPort.h"
#include "game/editor/CheckRun.h"

namespace game::check_worker {

// The course check in a worker of its own (eng::WorkerPort): the messages both sides speak,
// and the worker's side. The editor starts a run with the course's slot document, the ball
// count and the simulated seconds, then asks for one step (CheckRun::kStepSeconds) at a
// time, as fast as its speed limit lets it; the worker keeps the simulation between
// requests and answers each step with the figures so far, or with the error that ended the
// run. Every message names its run, so the answers of a run the editor has dropped since
// are known for what they are.

// The worker module's name: rollway-check.js and rollway-check.wasm in a browser.
inline constexpr const char* kName = "rollway-check";

std::string start_request(std::uint64_t run, int balls, double seconds,
                          const std::string& document);
std::string step_request(std::uint64_t run);

struct Answer {
    std::uint64_t run = 0;
    CheckFigures figures;  // with `error` set when the run ended in one
};
// Throws when `text` is not an answer (a worker of another version, say).
Answer read_answer(const std::string& text);

// The worker's side: one run at a time, replaced by the next start.
eng::WorkerHandler make_handler();

}  // namespace game::check_worker
