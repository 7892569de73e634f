#include "game/editor/CourseCheck.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/Background.h"
#include "engine/log/Log.h"
#include "engine/platform/ThreadPriority.h"
#include "game/editor/CheckWorker.h"
#include "game/model/RailVertex.h"

namespace game {

namespace {

// The check's own engine, run on the frame thread, must leave the game's log and the last
// bank read as it found them.
class FrameThreadGuard {
  public:
    FrameThreadGuard() : log_(&eng::log()), bank_(RailVertex::prev_bank) {}
    ~FrameThreadGuard() {
        eng::set_current_log(log_);
        RailVertex::prev_bank = bank_;
    }
    FrameThreadGuard(const FrameThreadGuard&) = delete;
    FrameThreadGuard& operator=(const FrameThreadGuard&) = delete;

  private:
    eng::Log* log_;
    eng::Vec3 bank_;
};

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CourseCheck::Mode CourseCheck::default_mode() {
    if (eng::Background::threads_available()) return Mode::Thread;
    return eng::WorkerPort::available() ? Mode::Worker : Mode::Sliced;
}

CourseCheck::CourseCheck(Mode mode, eng::WorkerFactory worker)
    : mode_(mode), make_worker_(worker ? std::move(worker) : check_worker::make_handler) {}

CourseCheck::~CourseCheck() {
    cancel();
}

void CourseCheck::start(const CourseLists& course, int balls, double seconds) {
    cancel();
    // Converted here, on the frame thread: a run elsewhere touches no record the editor
    // shares, and a course its document cannot hold is an error at once, in every mode.
    CourseLists copy;
    std::string error;
    try {
        copy = stored_form(course);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        fail(error);
        return;
    }
    balls = std::clamp(balls, 1, 9);
    stop_ = false;
    running_ = true;
    ++generation_;
    // One of the three: a worker that cannot start hands the run to the slices itself.
    if (mode_ == Mode::Worker) {
        start_worker(std::move(copy), balls, seconds);
    } else if (mode_ == Mode::Sliced) {
        start_sliced(std::move(copy), balls, seconds);
    } else {
        worker_ = std::thread(&CourseCheck::run, this, std::move(copy), balls, seconds, max_speed_);
    }
}

void CourseCheck::start_sliced(CourseLists course, int balls, double seconds) {
    sliced_ = std::make_unique<Sliced>();
    sliced_->run = std::make_unique<CheckRun>(std::move(course), balls, seconds);
    sliced_->max_speed = max_speed_;
}

void CourseCheck::start_worker(CourseLists course, int balls, double seconds) {
    if (!port_) {
        std::string why;
        port_ = eng::WorkerPort::start(check_worker::kName, make_worker_, &why);
        if (!port_) {
            eng::log().warning("The course check's worker did not start (" + why +
                               "): the check runs in slices of the editor's frames");
            mode_ = Mode::Sliced;
            start_sliced(std::move(course), balls, seconds);
            return;
        }
        eng::log().info("The course check runs in a worker");
    }
    WorkerRun w;
    w.id = next_run_++;
    w.balls = balls;
    w.seconds = seconds;
    w.max_speed = max_speed_;
    w.began = steady_seconds();
    // The worker reads the document itself, as a fresh program reads a slot.
    port_->post(check_worker::start_request(w.id, balls, seconds, check_document(course)));
    w.course = std::move(course);
    worker_run_ = std::move(w);
    pump_worker();
}

void CourseCheck::cancel() {
    {
        const std::lock_guard lock(stop_mutex_);
        stop_ = true;
    }
    stop_signal_.notify_all();
    if (worker_.joinable()) worker_.join();
    stop_sliced();
    // The worker finishes the steps it was asked for; their answers name a run that is
    // gone and are dropped.
    worker_run_.reset();
    running_ = false;
    {
        const std::lock_guard lock(mutex_);
        figures_.reset();
    }
    ++generation_;
}

std::optional<CourseCheck::Figures> CourseCheck::figures() const {
    const std::lock_guard lock(mutex_);
    return figures_;
}

void CourseCheck::fail(const std::string& error) {
    Figures f;
    f.done = true;
    f.error = error;
    publish(std::move(f));
}

void CourseCheck::stop_sliced() {
    if (!sliced_) return;
    const FrameThreadGuard guard;
    sliced_.reset();
}

void CourseCheck::pump(double budget) {
    if (mode_ == Mode::Worker) pump_worker();
    // Not `else`: a worker that failed just now hands its run to the slices.
    if (mode_ == Mode::Sliced) pump_sliced(budget);
}

double CourseCheck::slice_for(double frame_work, double last_slice) {
    if (frame_work <= 0.0) return kSliceSeconds;
    const double own = std::max(0.0, frame_work - last_slice);
    return std::clamp(kFrameSeconds - own, kMinSliceSeconds, kMaxSliceSeconds);
}

void CourseCheck::pump_in_frame(double frame_work) {
    pump(slice_for(frame_work, last_slice_));
}

void CourseCheck::pump_sliced(double budget) {
    last_slice_ = 0.0;
    if (!sliced_) return;
    Sliced& s = *sliced_;
    const double start = steady_seconds();
    struct Took {
        double& slice;
        double start;
        ~Took() { slice = steady_seconds() - start; }
    } took{last_slice_, start};
    const FrameThreadGuard guard;
    try {
        while (!s.run->done()) {
            if (s.began && s.max_speed > 0.0 &&
                steady_seconds() - *s.began < s.run->simulated_seconds() / s.max_speed) {
                break;
            }
            // Building the course is one piece: the first slice may run over its budget.
            if (steady_seconds() - start >= budget) break;
            const bool fresh = s.run->advance();
            if (!s.began) s.began = steady_seconds();
            if (fresh) publish(s.run->figures());
        }
    } catch (const std::exception& e) {
        sliced_.reset();
        running_ = false;
        fail(e.what());
        return;
    }
    if (s.run->done()) {
        sliced_.reset();
        running_ = false;
    }
}

void CourseCheck::pump_worker() {
    while (port_) {
        std::optional<eng::WorkerPort::Message> m = port_->take();
        if (!m) break;
        if (m->failed) {
            worker_failed(m->text);
            return;
        }
        check_worker::Answer a;
        try {
            a = check_worker::read_answer(m->text);
        } catch (const std::exception& e) {
            worker_failed(e.what());
            return;
        }
        if (!worker_run_ || a.run != worker_run_->id) continue;  // a run dropped since
        ++worker_run_->answered;
        const bool end = a.figures.done;
        publish(std::move(a.figures));
        if (end) {
            worker_run_.reset();
            running_ = false;
        }
    }
    if (!worker_run_) return;
    // The speed limit, as a thread keeps it: step k starts once k - 1 steps' worth of real
    // time has gone by.
    WorkerRun& w = *worker_run_;
    const double elapsed = steady_seconds() - w.began;
    while (w.asked - w.answered < kStepsAhead &&
           (w.max_speed <= 0.0 || elapsed >= w.asked * kStepSeconds / w.max_speed)) {
        port_->post(check_worker::step_request(w.id));
        ++w.asked;
    }
}

// The check must finish or say why: a worker that did not load or stopped hands its run to
// the slices, from the start (the figures are the same, only slower in coming).
void CourseCheck::worker_failed(const std::string& why) {
    eng::log().warning("The course check's worker failed (" + why +
                       "): the check goes on in slices of the editor's frames");
    port_.reset();
    mode_ = Mode::Sliced;
    if (!worker_run_) return;
    WorkerRun w = std::move(*worker_run_);
    worker_run_.reset();
    {
        const std::lock_guard lock(mutex_);
        figures_.reset();
    }
    ++generation_;
    start_sliced(std::move(w.course), w.balls, w.seconds);
    sliced_->max_speed = w.max_speed;
}

void CourseCheck::publish(Figures figures) {
    {
        const std::lock_guard lock(mutex_);
        figures_ = std::move(figures);
    }
    ++generation_;
}

void CourseCheck::run(CourseLists course, int balls, double seconds, double max_speed) {
    eng::lower_this_thread_priority();  // the editor's frames come first
    const auto began = std::chrono::steady_clock::now();
    try {
        CheckRun check{std::move(course), balls, seconds};
        while (!stop_ && !check.done()) {
            Figures f = check.step();
            if (stop_) break;
            publish(std::move(f));
            if (max_speed > 0.0 && !check.done()) {
                const auto due =
                    began +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(check.simulated_seconds() / max_speed));
                std::unique_lock lock(stop_mutex_);
                stop_signal_.wait_until(lock, due, [this] { return stop_.load(); });
            }
        }
    } catch (const std::exception& e) {
        if (!stop_) fail(e.what());
    }
    running_ = false;
}

}  // namespace game
