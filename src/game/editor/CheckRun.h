#pragma once

#include <memory>
#include <string>

#include "game/model/CourseLists.h"
#include "game/simulation/CourseSimulation.h"

namespace game {

// What a course check has found so far.
struct CheckFigures {
    SimulationReport report;  // so far
    bool done = false;        // the whole run is in
    std::string error;        // why the run stopped early; empty when it did not
};

// One run of the course check, wherever it goes (a thread, slices of the editor's frames, a
// worker): the course's simulation advanced one fixed frame at a time, with new figures
// every kStepSeconds of simulated time and at the end. The course is built in the first
// frame, which therefore costs far more than the others.
class CheckRun {
  public:
    static constexpr double kStepSeconds = 1.0;  // simulated seconds between new figures

    // `balls` is clamped to 1..9; `seconds` of simulated time in all.
    CheckRun(CourseLists course, int balls, double seconds);
    ~CheckRun();
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;

    // One frame; true when it brought new figures (a step's end, or the run's). Throws
    // what building or running the course throws.
    bool advance();
    // Frames up to the next figures, which it returns.
    CheckFigures step();
    CheckFigures figures() const;
    bool done() const { return frames_done_ >= total_frames_; }
    double simulated_seconds() const;

  private:
    CourseLists course_;  // until the simulation is built
    int balls_;
    int total_frames_;
    int frames_done_ = 0;
    std::unique_ptr<CourseSimulation> sim_;
};

// The course as a slot document holds it (the check's message to a worker).
std::string check_document(const CourseLists& course);
// The lists a fresh program reads from that document: every record new, every number as
// written, banks recomputed as a fresh start of the program computes them. Throws when the
// document does not read.
CourseLists read_check_document(const std::string& document);
// `course` as its slot document gives it back: read_check_document(check_document(course)).
CourseLists stored_form(const CourseLists& course);

}  // namespace game
