#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/WorkerPort.h"
#include "game/editor/CheckRun.h"
#include "game/model/CourseLists.h"

namespace game {

// The editor's course check: the course under edit run headless the way
// `rollway course simulate` runs a slot, with an engine of its own, so the editor keeps
// drawing meanwhile: on a thread where the platform has threads; in a worker
// (eng::WorkerPort, a browser's Web Worker) where it has those; else in slices on the frame
// thread. The figures grow as the run goes and are read on the frame thread; pump(), once
// a frame, moves the slices and the worker's answers along.
//
// The run takes the course as its slot document would give it back (numbers as written,
// banks recomputed), because that is what play and `course simulate` see after a save; so
// the figures equal theirs for the same course and ball count, in every mode.
class CourseCheck {
  public:
    static constexpr double kCheckSeconds = 120.0;  // simulated seconds
    static constexpr double kStepSeconds = CheckRun::kStepSeconds;
    // The run keeps to at most this many simulated seconds per second of real time (120 s in
    // 5 s): flat out it would take a whole core from the editor's frames and the drawing
    // threads, which on a small machine is most of it.
    static constexpr double kMaxSpeed = 24.0;

    using Figures = CheckFigures;

    // Real seconds a slice may take of a frame, when nothing says how long the frame's own
    // work takes: with the editor's own work the frame stays under 20 ms.
    static constexpr double kSliceSeconds = 0.008;
    // With the frame's own work known, a slice takes what it leaves of kFrameSeconds: the
    // frame then fits a 60 Hz display's frame (and the 20 ms it may take at most), and a
    // slow frame slows the check rather than the check the frames. Within these bounds.
    static constexpr double kFrameSeconds = 0.014;
    static constexpr double kMinSliceSeconds = 0.002;  // the check goes on in the slowest frame
    static constexpr double kMaxSliceSeconds = 0.012;
    // The slice for the next frame, when the last frame's work took `frame_work` real seconds
    // with a slice of `last_slice` in it.
    static double slice_for(double frame_work, double last_slice);
    // Steps a worker is asked for ahead of its answers (as its speed limit allows): more than
    // the pace asks for in a slow frame (24 in a second, 5 in a frame of 200 ms), so the
    // pace, not the frames, keeps the worker's speed; and a cancel costs it no more than these.
    static constexpr int kStepsAhead = 8;

    enum class Mode { Thread, Worker, Sliced };
    // Thread where the platform has threads (eng::Background::threads_available()), else
    // Worker where a worker can run (eng::WorkerPort::available(): a page served
    // cross-origin isolated), else Sliced.
    static Mode default_mode();

    // `worker` builds the Worker mode's handler (tests put faults into it); by default the
    // check's own (check_worker::make_handler).
    explicit CourseCheck(Mode mode = default_mode(), eng::WorkerFactory worker = {});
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
    // Once a frame. A sliced run's next slice: simulated frames until `budget` real seconds
    // are used, the speed limit is reached or the next figures are in. A worker's run: takes
    // its answers in and asks for the steps its speed allows. Nothing in Thread mode.
    void pump(double budget = kSliceSeconds);
    // pump() with the slice that fits the frame (slice_for), `frame_work` being the last
    // frame's (eng::Time::last_frame_work(); 0 when not known gives kSliceSeconds).
    void pump_in_frame(double frame_work);

    // The mode runs go in now: a worker that cannot start or fails turns the check to Sliced.
    Mode mode() const { return mode_; }
    bool running() const { return running_.load(); }
    // The latest figures; none before the first step of a run is in.
    std::optional<Figures> figures() const;
    // Goes up by one with every new set of figures (and with start and cancel), so a panel
    // redraws only when something is new.
    std::uint64_t generation() const { return generation_.load(); }

  private:
    // A run on the frame thread, between frames.
    struct Sliced {
        std::unique_ptr<CheckRun> run;
        double max_speed = 0.0;
        std::optional<double> began;  // steady-clock seconds, once the course stands
    };
    // A run in the worker, as the frame thread follows it.
    struct WorkerRun {
        std::uint64_t id = 0;
        CourseLists course;  // its stored form, for slices should the worker fail
        int balls = 1;
        double seconds = 0.0;
        double max_speed = 0.0;
        double began = 0.0;  // steady-clock seconds
        int asked = 0;       // steps
        int answered = 0;
    };

    void run(CourseLists course, int balls, double seconds, double max_speed);
    void start_sliced(CourseLists course, int balls, double seconds);
    void start_worker(CourseLists course, int balls, double seconds);
    void pump_sliced(double budget);
    void pump_worker();
    void worker_failed(const std::string& why);
    void publish(Figures figures);
    void fail(const std::string& error);
    void stop_sliced();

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
    double last_slice_ = 0.0;  // real seconds the last slice took
    eng::WorkerFactory make_worker_;
    std::unique_ptr<eng::WorkerPort> port_;  // started with the first run in Worker mode
    std::optional<WorkerRun> worker_run_;
    std::uint64_t next_run_ = 1;
};

}  // namespace game
