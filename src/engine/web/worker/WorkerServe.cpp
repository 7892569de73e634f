#include "engine/web/worker/WorkerServe.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

WorkerHandler g_handler;
std::string g_answer;   // until the next request
std::string g_failure;  // why the last request failed

}  // namespace

void serve_worker(WorkerFactory make) {
    g_handler = make();
}

}  // namespace eng

// worker-glue.js: one request in, its answer out ("" sends nothing); null when the handler
// threw, with the reason in rollway_worker_failure().
extern "C" EMSCRIPTEN_KEEPALIVE const char* rollway_worker_call(const char* request) {
    try {
        if (!eng::g_handler) throw std::runtime_error("the worker serves nothing");
        eng::g_answer = eng::g_handler(request);
        return eng::g_answer.c_str();
    } catch (const std::exception& e) {
        eng::g_failure = e.what();
    } catch (...) {
        eng::g_failure = "an unknown error";
    }
    return nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rollway_worker_failure() {
    return eng::g_failure.c_str();
}
