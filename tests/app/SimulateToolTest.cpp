#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/CourseTool.h"
#include "app/SimulateTool.h"
#include "engine/platform/TextResources.h"
#include "game/model/RailVertex.h"

namespace {

const std::string kSmallCourse = std::string(ROLLWAY_TEST_DATA) + "/construct/small_loop.txt";

class SimulateToolTest : public testing::Test {
  protected:
    SimulateToolTest() { game::RailVertex::prev_bank = eng::Vec3::zero(); }

    // Parses a command line as the game's main does; returns the tool's status.
    std::optional<int> run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        CLI::App cli;
        std::optional<int> status;
        app::add_course_commands(cli, status, resources, out, err);
        app::add_course_simulate_command(cli, status, resources, out, err);
        std::vector<const char*> argv = {"rollway"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        cli.parse(static_cast<int>(argv.size()), argv.data());
        return status;
    }

    eng::TextResources resources;
    std::ostringstream out, err;
};

TEST_F(SimulateToolTest, AssembledCourseAsJson) {
    ASSERT_EQ(0, run({"course", "show", "--script", kSmallCourse, "--assembled", "--json"}));
    const auto j = nlohmann::json::parse(out.str());
    for (const char* key :
         {"rails", "exits", "rail_cmd_info", "elevators", "splitters", "ball_init_pos",
          "ball_elevator_pos", "rail_pieces", "meshes", "cameras"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    ASSERT_EQ(1u, j["rails"].size());
    const auto& rail = j["rails"][0];
    ASSERT_EQ(6u, rail.size());  // the exit, four points and the entry
    EXPECT_EQ((std::vector<float>{0.43f, 9.75f, 0.0f}), rail[0]["point"].get<std::vector<float>>());
    EXPECT_EQ(1, rail[5]["type"]);
    EXPECT_EQ(0, j["exits"][0]["command_line"]);
    EXPECT_EQ("0", j["rail_cmd_info"][0]);
    EXPECT_EQ((std::vector<float>{0, 0, 0}),
              j["elevators"][0]["position"].get<std::vector<float>>());
    EXPECT_TRUE(j["splitters"].empty());
    EXPECT_EQ(300, j["rail_pieces"]);  // five curved segments of 30 steps, two rails each
    ASSERT_EQ(2u, j["meshes"].size());
    EXPECT_EQ(1510, j["meshes"][0]["vertices"]);
    EXPECT_EQ(9000, j["meshes"][0]["indices"]);
    EXPECT_EQ(1u, j["cameras"].size());
}

TEST_F(SimulateToolTest, SimulateReportsAndJudges) {
    ASSERT_EQ(0, run({"course", "simulate", "--script", kSmallCourse, "--balls", "2", "--seconds",
                      "40", "--min-laps", "2", "--max-stall", "20"}));
    EXPECT_NE(std::string::npos, out.str().find("ball 1: laps "));
    EXPECT_NE(std::string::npos, out.str().find("\nOK\n"));

    EXPECT_EQ(1, run({"course", "simulate", "--script", kSmallCourse, "--balls", "1", "--seconds",
                      "10", "--min-laps", "5"}));
    EXPECT_NE(std::string::npos, out.str().find("FAIL ball 0 made 0 laps, fewer than 5"));

    EXPECT_EQ(1, run({"course", "simulate", "--script", "/nonexistent/course.txt"}));
    EXPECT_NE(std::string::npos, err.str().find("cannot open"));
}

// Balls that are put back into the elevator after falling ride up and out of its top
// again: that is no lap. Each course here fails in its own way, with the default verdict.
TEST_F(SimulateToolTest, BrokenCoursesFailTheDefaultVerdict) {
    const std::string data = std::string(ROLLWAY_TEST_DATA) + "/construct/";
    const struct {
        std::string course;
        std::vector<std::string> extra;
        std::vector<std::string> says;
    } cases[] = {
        // The rail ends in the air: every ball drops to the ground and is put back.
        {"dead_end.txt", {}, {"FAIL ball 0 made 0 laps", "FAIL ball 1 made 0 laps"}},
        {"dead_end.txt", {"--min-laps", "0", "--max-faults", "0"}, {"FAIL ball 0 was put back"}},
        // Down into a dip and up higher than the start: the balls come to rest on the rail.
        {"dip.txt", {}, {"FAIL ball 0 made 0 laps"}},
        {"dip.txt", {"--min-laps", "0", "--max-stall", "10"}, {"without progress"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"course",  "simulate", "--script",  data + c.course,
                                         "--balls", "2",        "--seconds", "30"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(1, run(args)) << c.course;
        for (const std::string& line : c.says) {
            EXPECT_NE(std::string::npos, out.str().find(line)) << c.course << ":\n" << out.str();
        }
        EXPECT_NE(std::string::npos, out.str().find("\nFAILED\n")) << c.course;
    }
}

}  // namespace
