#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/model/CourseLists.h"
#include "game/simulation/CourseSimulation.h"

namespace game {

// The editor's course check: the course under edit run headless the way
// `rollway course simulate` runs a slot, with an engine of its own, so the editor keeps
// drawing meanwhile: on a worker thread where the platform has threads, else in slices on
// the frame thread (pump(), once a frame). The figures grow as the run goes and are read on
// the frame thread.
//
// The run takes the course as its slot document would give it back (numbers as written,
// banks recomputed), because that is what play and `course simulate` see after a save; so
// the figures equal theirs for the same course and ball count.
class CourseCheck {
  public:
    static constexpr double kCheckSeconds = 120.0;  // simulated seconds
    static constexpr double kStepSeconds = 1.0;     // simulated seconds between new figures
    // The run keeps to at most this many simulated seconds per second of real time (120 s in
    // 5 s): flat out it would take a whole core from the editor's frames and the drawing
    // threads, which on a small machine is most of it.
    static constexpr double kMaxSpeed = 24.0;

    struct Figures {
        SimulationReport report;  // so far
        bool done = false;        // the whole run is in
        std::string error;        // why the run stopped early; empty when it did not
    };

    // Real seconds a slice may take of a frame: with the editor's own work the frame stays
    // under 20 ms.
    static constexpr double kSliceSeconds = 0.008;

    enum class Mode { Thread, Sliced };
    // Thread where the platform has threads (eng::Background::threads_available()).
    static Mode default_mode();

    explicit CourseCheck(Mode mode = default_mode()) : mode_(mode) {}
    ~CourseCheck();  // stops a run and waits for its thread
    CourseCheck(const CourseCheck&) = delete;
    CourseCheck& operator=(const CourseCheck&) = delete;

    // Starts a run with `balls` balls (1 to 9) on a copy of `course`, after stopping any run
    // in progress and forgetting its figures.
    void start(const CourseLists& course, int balls, double seconds = kCheckSeconds);
    // Simulated seconds per real second for the runs started from now on; 0 runs flat out
    // (tests, benchmarks of the simulation itself).
    void set_max_speed(double speed) { max_speed_ = speed; }
    // Stops the run, waits for its thread and forgets the figures.
    void cancel();
    // A sliced run's next slice: simulated frames until `budget` real seconds are used, the
    // speed limit is reached or the next figures are in. Nothing in Thread mode.
    void pump(double budget = kSliceSeconds);

    bool running() const { return running_.load(); }
    // The latest figures; none before the first step of a run is in.
    std::optional<Figures> figures() const;
    // Goes up by one with every new set of figures (and with start and cancel), so a panel
    // redraws only when something is new.
    std::uint64_t generation() const { return generation_.load(); }

  private:
    void run(CourseLists course, int balls, double seconds, double max_speed);
    void publish(Figures figures);
    void fail(const std::string& error);
    void stop_sliced();

    // A run on the frame thread, between frames.
    struct Sliced {
        CourseLists course;  // until the simulation is built, in the first slice
        int balls = 1;
        double seconds = 0.0;
        double max_speed = 0.0;
        std::unique_ptr<CourseSimulation> sim;
        int frames_done = 0;
        double began = 0.0;  // steady-clock seconds
    };

    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::mutex stop_mutex_;
    std::condition_variable stop_signal_;  // wakes a run that keeps to its speed
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> generation_{0};
    mutable std::mutex mutex_;
    std::optional<Figures> figures_;  // guarded by mutex_
    double max_speed_ = kMaxSpeed;
    Mode mode_;
    std::unique_ptr<Sliced> sliced_;
};

// `course` as its slot document gives it back: every record new, every number as the
// document writes it, banks recomputed as a fresh start of the program computes them.
CourseLists stored_form(const CourseLists& course);

}  // namespace game
