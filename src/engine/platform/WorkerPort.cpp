#include "engine/platform/WorkerPort.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/platform/ThreadPriority.h"

namespace eng {

namespace {

// The desktop's worker: the handler on a thread of its own, so that the protocol a browser's
// worker speaks runs (and is tested) here too.
class ThreadWorkerPort final : public WorkerPort {
  public:
    explicit ThreadWorkerPort(WorkerFactory make)
        : thread_(&ThreadWorkerPort::serve, this, std::move(make)) {}

    ~ThreadWorkerPort() override {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
            requests_.clear();
        }
        wake_.notify_all();
        thread_.join();
    }

    void post(std::string request) override {
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back(std::move(request));
        }
        wake_.notify_one();
    }

    std::optional<Message> take() override {
        const std::lock_guard lock(mutex_);
        if (answers_.empty()) return std::nullopt;
        Message m = std::move(answers_.front());
        answers_.pop_front();
        return m;
    }

  private:
    void serve(WorkerFactory make) {
        lower_this_thread_priority();  // the frame comes first
        try {
            // Built and destroyed on this thread, as in a worker of its own.
            WorkerHandler handle = make();
            for (;;) {
                std::string request;
                {
                    std::unique_lock lock(mutex_);
                    wake_.wait(lock, [this] { return stop_ || !requests_.empty(); });
                    if (stop_) return;
                    request = std::move(requests_.front());
                    requests_.pop_front();
                }
                std::string answer = handle(request);
                if (answer.empty()) continue;
                const std::lock_guard lock(mutex_);
                answers_.push_back(Message{std::move(answer), false});
            }
        } catch (const std::exception& e) {
            stopped(e.what());
        } catch (...) {
            stopped("an unknown error");
        }
    }

    void stopped(const std::string& why) {
        const std::lock_guard lock(mutex_);
        answers_.push_back(Message{"the worker stopped: " + why, true});
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> requests_;  // guarded by mutex_
    std::deque<Message> answers_;       // guarded by mutex_
    bool stop_ = false;                 // guarded by mutex_
    std::thread thread_;                // last: starts once the rest is there
};

}  // namespace

bool WorkerPort::available() {
    return true;
}

std::unique_ptr<WorkerPort> WorkerPort::start(const std::string&, WorkerFactory make,
                                              std::string*) {
    return std::make_unique<ThreadWorkerPort>(std::move(make));
}

}  // namespace eng
