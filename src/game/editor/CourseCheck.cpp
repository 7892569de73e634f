#include "game/editor/CourseCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Background.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ThreadPriority.h"
#include "game/model/CourceData.h"
#include "game/model/RailVertex.h"

namespace game {

namespace {

constexpr int kAnySlot = 0;  // the document's name only; nothing is written

// Reading a document recomputes banks, and a point with a vertical handle takes the bank
// last read from a course script. A fresh program has read none, so the check reads as if
// none had been, and leaves the value to the rest of the run as it found it.
class FreshBank {
  public:
    FreshBank() : saved_(RailVertex::prev_bank) { RailVertex::prev_bank = eng::Vec3::zero(); }
    ~FreshBank() { RailVertex::prev_bank = saved_; }
    FreshBank(const FreshBank&) = delete;
    FreshBank& operator=(const FreshBank&) = delete;

  private:
    eng::Vec3 saved_;
};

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
    return eng::Background::threads_available() ? Mode::Thread : Mode::Sliced;
}

CourseLists stored_form(const CourseLists& course) {
    const CourceData record =
        CourceData::from_lists(kAnySlot, course.commands, course.rails, course.cameras);
    std::string why;
    const FreshBank fresh;
    const std::optional<CourceData> read =
        CourceData::from_document(CourceData::to_document(record), &why);
    if (!read) throw std::runtime_error("the course cannot be stored: " + why);
    return {read->getCommanList(), read->getVertexList(), *read->rail_cam_list};
}

CourseCheck::~CourseCheck() {
    cancel();
}

void CourseCheck::start(const CourseLists& course, int balls, double seconds) {
    cancel();
    // Converted here, on the frame thread: the worker touches no record the editor shares.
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
    stop_ = false;
    running_ = true;
    ++generation_;
    if (mode_ == Mode::Sliced) {
        sliced_ = std::make_unique<Sliced>();
        sliced_->course = std::move(copy);
        sliced_->balls = std::clamp(balls, 1, 9);
        sliced_->seconds = seconds;
        sliced_->max_speed = max_speed_;
        return;
    }
    worker_ = std::thread(&CourseCheck::run, this, std::move(copy), std::clamp(balls, 1, 9),
                          seconds, max_speed_);
}

void CourseCheck::cancel() {
    {
        const std::lock_guard lock(stop_mutex_);
        stop_ = true;
    }
    stop_signal_.notify_all();
    if (worker_.joinable()) worker_.join();
    stop_sliced();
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
    if (!sliced_) return;
    Sliced& s = *sliced_;
    const double start = steady_seconds();
    const FrameThreadGuard guard;
    try {
        if (!s.sim) {
            // Building the course is one piece: the first slice may run over its budget.
            s.sim = std::make_unique<CourseSimulation>(std::move(s.course), s.balls);
            s.began = steady_seconds();
        }
        const int total = static_cast<int>(std::lround(s.seconds / eng::Engine::kFixedFrame));
        const int per_figures =
            static_cast<int>(std::lround(kStepSeconds / eng::Engine::kFixedFrame));
        while (s.frames_done < total) {
            const double done = s.frames_done * static_cast<double>(eng::Engine::kFixedFrame);
            if (s.max_speed > 0.0 && steady_seconds() - s.began < done / s.max_speed) break;
            if (steady_seconds() - start >= budget) break;
            s.sim->run(eng::Engine::kFixedFrame);
            ++s.frames_done;
            if (s.frames_done % per_figures == 0 || s.frames_done == total) {
                Figures f;
                f.report = s.sim->report();
                f.done = s.frames_done == total;
                publish(std::move(f));
            }
        }
    } catch (const std::exception& e) {
        sliced_.reset();
        running_ = false;
        fail(e.what());
        return;
    }
    if (s.frames_done >= static_cast<int>(std::lround(s.seconds / eng::Engine::kFixedFrame))) {
        sliced_.reset();
        running_ = false;
    }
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
        CourseSimulation sim{std::move(course), balls};
        double done = 0.0;
        while (!stop_ && done < seconds) {
            const double step = std::min(kStepSeconds, seconds - done);
            sim.run(step);
            done += step;
            Figures f;
            f.report = sim.report();
            f.done = done >= seconds;
            if (stop_) break;
            publish(std::move(f));
            if (max_speed > 0.0 && done < seconds) {
                const auto due =
                    began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(done / max_speed));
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
