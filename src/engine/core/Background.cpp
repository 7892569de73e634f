/*
 * Runs queued jobs one at a time, on a worker thread or inline on the frame thread, and gives
 * their `done` callbacks back to the frame thread. A job passes from queue_ through run() into
 * finished_, which pump() and drain() swap out and hand to deliver(). The mutex guards these lists
 * and the flags, but is not held while a job or callback runs.
 */
#include "engine/core/Background.h"

#include <exception>

#include "engine/log/Log.h"

namespace eng {

Background::Background(Log* log, bool use_thread) : log_(log), use_thread_(use_thread) {}

Background::~Background() {
    if (worker_.joinable()) {
        {
            // Set under the mutex, so the worker cannot miss the wake-up between testing its
            // condition and falling asleep.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    // A queued write must not be lost because the game is closing.
    for (Job& job : queue_) run(job);
}

bool Background::threads_available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

void Background::post(std::function<void()> work, std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(work), std::move(done)});
        // Tested and started under the lock, so two posts cannot both start a worker.
        if (use_thread_ && !worker_.joinable())
            worker_ = std::thread(&Background::worker_loop, this);
    }
    if (use_thread_) wake_.notify_one();
}

// Turns a throw into text; an exception leaving the worker's thread function would end the
// program.
Background::Finished Background::run(Job& job) const {
    Finished finished{std::move(job.done), {}};
    try {
        if (job.work) job.work();
    } catch (const std::exception& e) {
        finished.error = e.what();
    } catch (...) {
        finished.error = "unknown exception";
    }
    return finished;
}

void Background::worker_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Stop leaves the rest of the queue to the destructor, which runs it.
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, so drain() and idle() do not take an empty queue for
        // finished work while this job runs.
        busy_ = true;
        lock.unlock();
        Finished finished = run(job);
        lock.lock();
        busy_ = false;
        finished_.push_back(std::move(finished));
        if (queue_.empty()) settled_.notify_all();
    }
}

void Background::run_one_inline() {
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    Finished finished = run(job);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(finished));
}

void Background::deliver(std::vector<Finished> finished) {
    for (Finished& f : finished) {
        if (!f.error.empty() && log_) log_->error("background job: " + f.error);
        if (!f.done) continue;
        // A failing `done` must not cost the ones after it.
        try {
            f.done();
        } catch (const std::exception& e) {
            if (log_) log_->error(std::string("background job done: ") + e.what());
        }
    }
}

void Background::pump() {
    if (!use_thread_) run_one_inline();
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the callbacks run without the lock; a `done` that calls post() would
        // otherwise lock the mutex twice.
        finished.swap(finished_);
    }
    deliver(std::move(finished));
}

void Background::drain() {
    // A `done` may post a follow-up job; that one is drained too.
    for (;;) {
        if (use_thread_) {
            std::unique_lock lock(mutex_);
            settled_.wait(lock, [&] { return queue_.empty() && !busy_; });
        } else {
            for (;;) {
                {
                    std::lock_guard lock(mutex_);
                    if (queue_.empty()) break;
                }
                run_one_inline();
            }
        }
        std::vector<Finished> finished;
        {
            std::lock_guard lock(mutex_);
            finished.swap(finished_);
        }
        // No callback ran in this round, so none can have posted more. A single job whose `done`
        // posts another takes three rounds: one for each job and this empty one.
        if (finished.empty()) return;
        deliver(std::move(finished));
    }
}

bool Background::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_ && finished_.empty();
}

}  // namespace eng
