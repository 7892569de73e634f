#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/model/CourseLists.h"

namespace eng {
class Engine;
class Node;
class ScratchFolder;
}  // namespace eng

namespace game {

class Constract;
struct CourseTemplates;

// What happened to one ball during a run.
struct BallRecord {
    // Runs into the shaft at an entry, reached along the rails: a ball put back into the
    // elevator after a fall or a rest rides up and out again without having made one.
    int laps = 0;
    int top_exits = 0;  // passes out of the elevator's top exit, put-back balls' included
    // Faults: reborn after dropping below y = 0, or after coming to rest on the ground.
    int falls = 0;
    int rests = 0;
    // Longest time in seconds without a lap, an entry, a splitter pass or a move of at
    // least one unit.
    double longest_without_progress = 0.0;
    double last_progress = 0.0;
    // Where the ball was (give or take a unit) during that longest time.
    eng::Vec3 longest_stall_at;
};

// Where balls left the course: the last place above the ground where something held a ball
// up before it fell or came to rest on the ground. Places closer than kFallSpotRadius share
// one spot.
struct FallSpot {
    static constexpr float kFallSpotRadius = 0.5f;  // world units
    static constexpr size_t kMaxFallSpots = 16;     // further places count at the nearest

    eng::Vec3 position;
    int count = 0;
};

struct SplitterRecord {
    eng::Vec3 position;  // of exit 0's start
    int exit_count[2] = {0, 0};
};

struct SimulationReport {
    double seconds = 0.0;
    std::vector<BallRecord> balls;
    std::vector<SplitterRecord> splitters;
    std::vector<FallSpot> fall_spots;  // in the order first seen
    size_t rail_pieces = 0;
};

// A headless play scene for a course: "Script" with the builder, "Course", "Balls" and a
// ground, balls dropped into the elevator as the play mode drops them (9.125 downwards in
// steps of 0.5) and put back on the top box when they fall below the ground, at most once
// a second as the play mode does. Used by `rollway course simulate`, the editor's course
// check and the scenario tests.
class CourseSimulation {
  public:
    // `balls` is clamped to 0..9; with 0 the course is only built. The course stands once the
    // first frame of run() has started the scene. `data_dir` receives the engine's settings
    // file; empty: a fresh temporary folder.
    CourseSimulation(CourseLists course, int balls, std::filesystem::path data_dir = {});
    ~CourseSimulation();
    CourseSimulation(const CourseSimulation&) = delete;
    CourseSimulation& operator=(const CourseSimulation&) = delete;

    // Runs fixed 1/60 s frames for `seconds` of game time.
    void run(double seconds);
    SimulationReport report() const;

    eng::Engine& engine();
    Constract& builder();
    std::vector<eng::Node*> balls() const;

    class Monitor;

  private:
    CourseLists course_;
    std::unique_ptr<eng::ScratchFolder> scratch_;  // the data folder when none was given
    std::unique_ptr<eng::Engine> engine_;
    Monitor* monitor_ = nullptr;
};

// Summary lines of a report, one per ball and per splitter.
std::string describe(const SimulationReport& report);

}  // namespace game
