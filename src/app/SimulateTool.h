#pragma once

#include <iostream>
#include <optional>

namespace CLI {
class App;
}
namespace eng {
class TextResources;
}

namespace app {

struct CourseSource;

struct SimulateOptions {
    int balls = 9;
    double seconds = 60.0;
    int min_laps = 1;        // every ball must reach an elevator entry along the rails this often
    double max_stall = 0.0;  // above 0: no ball may go longer without progress
    int max_faults = -1;     // 0 or more: no ball may be put back (fall, rest) more often
};

// `rollway course simulate`: runs the course headless with the balls dropped into the
// elevator, prints per ball its laps (elevator entries reached along the rails), top exits,
// falls and rests (each a fault: the ball was put back) and longest time without progress,
// and per splitter how often each exit was taken. Returns 0 when every ball made `min_laps`
// laps, every splitter used both exits, (with max_stall) no ball stalled and (with
// max_faults) no ball was put back more often; 1 otherwise, or after one line on `err` when
// the course is unusable.
int course_simulate(const CourseSource& source, const SimulateOptions& options,
                    const eng::TextResources& resources, std::ostream& out, std::ostream& err);

// Registers "simulate" under the existing "course" command of `cli`.
void add_course_simulate_command(CLI::App& cli, std::optional<int>& status,
                                 const eng::TextResources& resources, std::ostream& out = std::cout,
                                 std::ostream& err = std::cerr);

}  // namespace app
