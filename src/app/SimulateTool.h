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
    int min_laps = 1;        // every ball must leave the elevator's top this often
    double max_stall = 0.0;  // above 0: no ball may go longer without progress
};

// `rollway course simulate`: runs the course headless with the balls dropped into the
// elevator, prints per ball its laps, falls, rests and longest time without progress and
// per splitter how often each exit was taken, and returns 0 when every ball made
// `min_laps` laps, every splitter used both exits and (with max_stall) no ball stalled;
// 1 otherwise, or after one line on `err` when the course is unusable.
int course_simulate(const CourseSource& source, const SimulateOptions& options,
                    const eng::TextResources& resources, std::ostream& out, std::ostream& err);

// Registers "simulate" under the existing "course" command of `cli`.
void add_course_simulate_command(CLI::App& cli, std::optional<int>& status,
                                 const eng::TextResources& resources, std::ostream& out = std::cout,
                                 std::ostream& err = std::cerr);

}  // namespace app
