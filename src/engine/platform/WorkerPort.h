#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// A worker answers texts with texts; an empty answer sends nothing back. It keeps its state
// between requests. A throw ends the worker, as a crash ends a browser's worker.
using WorkerHandler = std::function<std::string(const std::string& request)>;
// Builds a worker's handler where the worker runs (on its own thread, in its own module).
using WorkerFactory = std::function<WorkerHandler()>;

// The frame thread's end of a channel to work that runs beside the game: on a desktop a
// thread of its own (at a lower priority) running the handler `make` builds; in a browser a
// Web Worker running the module `<name>.js` from the page's folder, whose main() serves the
// same handler. Requests are handled one at a time in the order posted; the
// answers come back in that order, read with take() without waiting. The two share no
// memory: everything a worker needs travels in the requests. A browser's worker module
// serves its handler with serve_worker (engine/web/worker/WorkerServe.h).
class WorkerPort {
  public:
    struct Message {
        std::string text;     // an answer; or, when `failed`, why the worker stopped
        bool failed = false;  // the worker is gone (did not load, threw, crashed): no more answers
    };

    // Whether a worker can run here: on a desktop always; in a browser when the page is
    // cross-origin isolated and has Web Workers.
    static bool available();
    // Starts the worker; null with `why` when it cannot start at all. A worker that fails
    // later (a module that does not load, a crash) says so through take().
    static std::unique_ptr<WorkerPort> start(const std::string& name, WorkerFactory make,
                                             std::string* why = nullptr);

    virtual ~WorkerPort() = default;  // stops the worker; requests not yet handled are dropped
    virtual void post(std::string request) = 0;
    // The next answer or failure, if one is in.
    virtual std::optional<Message> take() = 0;
};

}  // namespace eng
