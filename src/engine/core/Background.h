#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Log;

// Work that must not hold up the frame: decoding pictures, writing a recovery file. It is
// the one way the game leaves the frame thread for short jobs, because the web build has no
// threads at all; there the jobs run between frames instead, one a frame, so each job must
// be short enough for a frame (seconds-long work, such as a course check, goes to a worker
// of its own or is cut into slices by its owner instead).
//
// A job's `work` must not touch scene nodes; its results travel in what it captures (a
// shared_ptr that `done` reads). `done` runs on the frame thread, also after a `work` that
// threw (the throw is logged), so that it sees the result missing rather than never hears.
class Background {
  public:
    // With `use_thread` false every job runs on the frame thread from pump().
    explicit Background(Log* log = nullptr, bool use_thread = threads_available());
    ~Background();  // runs what is still queued, then stops; undelivered `done`s are dropped
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Jobs run in the order posted; a job's `done` runs from a pump() after its work.
    void post(std::function<void()> work, std::function<void()> done = {});
    // Frame thread, once a frame: delivers the `done`s of finished jobs (without a thread,
    // runs the oldest queued job first).
    void pump();
    // Frame thread: runs or waits for every posted job, then delivers every `done`. For
    // tests, and for a way out that must not leave a write half done.
    void drain();
    // Nothing queued, running or waiting to be delivered.
    bool idle() const;

    // False on a build without threads (the web build).
    static bool threads_available();

  private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };
    struct Finished {
        std::function<void()> done;
        std::string error;  // what the work threw; empty when it returned
    };
    void worker_loop();
    Finished run(Job& job) const;
    void deliver(std::vector<Finished> finished);
    void run_one_inline();

    Log* log_;
    bool use_thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the worker: a job came or stop was asked
    std::condition_variable settled_;  // drain(): the worker went idle
    std::deque<Job> queue_;            // guarded by mutex_
    std::vector<Finished> finished_;   // guarded by mutex_
    bool busy_ = false;                // the worker is inside a job; guarded by mutex_
    bool stop_ = false;                // guarded by mutex_
    std::thread worker_;               // started with the first job
};

}  // namespace eng
