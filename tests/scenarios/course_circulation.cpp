/*
 * Runs whole courses in the simulation and checks that the balls keep going round. A script is
 * parsed into course lists, a simulation is built from them with a number of balls and run for a
 * fixed time, and its report is held against minimum laps and a limit on time without progress.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/TextResources.h"
#include "game/model/CourseScript.h"
#include "game/model/RailVertex.h"
#include "game/simulation/CourseSimulation.h"

namespace {

game::CourseLists read_script(std::string_view text) {
    // This static outlives a single read, so it is reset to keep one script's last bank out of the
    // next.
    game::RailVertex::prev_bank = eng::Vec3::zero();
    game::CourseLists c;
    game::read_course_script(text, c.commands, c.rails, c.cameras);
    return c;
}

// An empty report would pass, as both loops are skipped, so callers assert the ball count first. A
// splitter must have sent balls out of both exits.
void expect_circulating(const game::SimulationReport& report, int min_laps) {
    for (size_t i = 0; i < report.balls.size(); ++i) {
        const game::BallRecord& b = report.balls[i];
        EXPECT_GE(b.laps, min_laps) << "ball " << i;
        EXPECT_LE(b.longest_without_progress, 20.0) << "ball " << i;
    }
    for (size_t i = 0; i < report.splitters.size(); ++i) {
        EXPECT_GT(report.splitters[i].exit_count[0], 0) << "splitter " << i;
        EXPECT_GT(report.splitters[i].exit_count[1], 0) << "splitter " << i;
    }
}

// Nine balls out of the elevator, round the built-in course, through the splitter both ways
// and back up again.
TEST(CourseCirculation, BuiltInCourseKeepsNineBallsGoing) {
    const eng::TextResources resources;
    game::CourseSimulation sim{read_script(resources.get("map4")), 9};
    sim.run(120.0);
    const game::SimulationReport report = sim.report();
    ASSERT_EQ(9u, report.balls.size());
    ASSERT_EQ(1u, report.splitters.size());
    expect_circulating(report, 2);
}

TEST(CourseCirculation, SmallTestCourseCirculates) {
    std::string text;
    ASSERT_TRUE(eng::read_file(std::string(ROLLWAY_TEST_DATA) + "/construct/small_loop.txt", text));
    for (const int balls : {1, 4}) {
        // The script is read again for each ball count, so no run starts from lists another has
        // used.
        game::CourseSimulation sim{read_script(text), balls};
        sim.run(60.0);
        const game::SimulationReport report = sim.report();
        ASSERT_EQ(static_cast<size_t>(balls), report.balls.size());
        expect_circulating(report, 3);
        for (const game::BallRecord& b : report.balls) EXPECT_EQ(0, b.falls + b.rests);
    }
}

}  // namespace
