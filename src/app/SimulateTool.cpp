/*
 * Runs a course for a set simulated time and turns the outcome into an exit status.
 * add_course_simulate_command binds the command-line options to a shared struct, and its callback
 * hands them to course_simulate while the line is parsed. That function loads and runs the course,
 * prints the report and then holds it against the limits.
 */
#include "app/SimulateTool.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <stdexcept>

#include "app/CourseTool.h"
#include "app/OptionChecks.h"
#include "game/simulation/CourseSimulation.h"

namespace app {

int course_simulate(const CourseSource& source, const SimulateOptions& options,
                    const eng::TextResources& resources, std::ostream& out, std::ostream& err) {
    game::SimulationReport report;
    try {
        // The simulation lives only inside the try block; the report is assigned to the outer
        // variable so that it outlasts it.
        game::CourseSimulation sim{load_course(source, resources), options.balls};
        sim.run(options.seconds);
        report = sim.report();
    } catch (const std::exception& e) {
        // Memory that runs out while the course is built or run included.
        err << "rollway course: " << tool_failure(e) << "\n";
        return 1;
    }
    out << game::describe(report);

    // Only ever goes from true to false, so a run lists each limit it broke instead of stopping at
    // the first.
    bool ok = true;
    for (size_t i = 0; i < report.balls.size(); ++i) {
        const game::BallRecord& b = report.balls[i];
        if (b.laps < options.min_laps) {
            out << "FAIL ball " << i << " made " << b.laps << " laps, fewer than "
                << options.min_laps << "\n";
            ok = false;
        }
        // Falls and rests count together, and reaching the limit exactly still passes: with a
        // limit of 2, one fall and one rest are fine, two falls and one rest fail. 0 allows none
        // and -1 turns the check off.
        if (options.max_faults >= 0 && b.falls + b.rests > options.max_faults) {
            out << "FAIL ball " << i << " was put back " << b.falls + b.rests
                << " times after falling or coming to rest\n";
            ok = false;
        }
        if (options.max_stall > 0.0 && b.longest_without_progress > options.max_stall) {
            out << "FAIL ball " << i << " went " << b.longest_without_progress
                << " s without progress\n";
            ok = false;
        }
    }
    // A splitter with counts 5 and 0 fails for exit 1. A course without splitters passes this
    // part.
    for (size_t i = 0; i < report.splitters.size(); ++i) {
        for (int k = 0; k < 2; ++k) {
            if (report.splitters[i].exit_count[k] == 0) {
                out << "FAIL splitter " << i << " never used exit " << k << "\n";
                ok = false;
            }
        }
    }
    out << (ok ? "OK" : "FAILED") << "\n";
    return ok ? 0 : 1;
}

void add_course_simulate_command(CLI::App& cli, std::optional<int>& status,
                                 const eng::TextResources& resources, std::ostream& out,
                                 std::ostream& err) {
    struct Options {
        CourseChoice course;
        SimulateOptions run;
    };
    // The options keep references to these fields, and parsing happens after this function has
    // returned. The callback's copy of the shared pointer keeps the struct alive until then.
    auto opts = std::make_shared<Options>();
    // The "course" command must already be registered, since get_subcommand throws when it is not
    // there.
    CLI::App* course = cli.get_subcommand("course");
    CLI::App* sim = course->add_subcommand("simulate", "Run a course headless with balls");
    add_course_choice(*sim, opts->course, "The course to run");
    // The help texts read their defaults from the struct before parsing changes it, so they follow
    // the initial values in SimulateOptions.
    sim->add_option("--balls", opts->run.balls,
                    "Balls in the elevator" + default_words(opts->run.balls))
        ->check(whole_number(1, 9));
    sim->add_option("--seconds", opts->run.seconds,
                    "Simulated seconds" + default_words(opts->run.seconds))
        ->check(decimal_number(0, 1.0e6));
    sim->add_option("--min-laps", opts->run.min_laps,
                    "Laps every ball must make: elevator entries reached along the rails" +
                        default_words(opts->run.min_laps))
        ->check(whole_number(0));
    sim->add_option("--max-faults", opts->run.max_faults,
                    "Times a ball may be put back after a fall or a rest; -1: no limit" +
                        default_words(opts->run.max_faults))
        ->check(whole_number(-1, 1000000));
    sim->add_option("--max-stall", opts->run.max_stall,
                    "Longest time in seconds a ball may go without progress; 0: no limit" +
                        default_words(opts->run.max_stall))
        ->check(decimal_number(0));
    // Status, resources and both streams are captured by reference, so the caller must keep them
    // alive until parsing is over.
    sim->callback([&status, &resources, &out, &err, opts] {
        status = course_simulate(opts->course.source(), opts->run, resources, out, err);
    });
}

}  // namespace app
