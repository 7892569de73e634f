#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/platform/WorkerPort.h"

namespace eng {

namespace {

// A worker's messages wait in the page's `inbox` until the frame takes them, so nothing of
// the game runs from a browser event. What the worker module posts is {answer} or, when
// it fails inside, {failure}; a script that does not load fires `error` instead.
// clang-format off
EM_JS(int, js_worker_available, (), {
    return typeof Worker === 'function' && self.crossOriginIsolated === true ? 1 : 0;
});

EM_JS(int, js_worker_start, (const char* url), {
    const all = Module.rollwayWorkers || (Module.rollwayWorkers = {next: 1, ports: {}});
    let worker;
    try {
        worker = new Worker(UTF8ToString(url));
    } catch (e) {
        return 0;
    }
    const id = all.next++;
    const port = {worker, inbox: [], gone: false};
    const stopped = (why) => {
        if (port.gone) return;
        port.gone = true;
        port.inbox.push({failed: true, text: 'the worker stopped: ' + why});
        worker.terminate();
    };
    worker.onmessage = (e) => {
        const m = e.data || {};
        if (typeof m.failure === 'string') {
            stopped(m.failure);
        } else if (!port.gone) {
            port.inbox.push({failed: false, text: String(m.answer)});
        }
    };
    worker.onerror = (e) => {
        e.preventDefault();
        stopped(e.message || 'its script did not load');
    };
    worker.onmessageerror = () => stopped('a message could not be read');
    all.ports[id] = port;
    return id;
});

EM_JS(void, js_worker_post, (int id, const char* text), {
    const port = Module.rollwayWorkers.ports[id];
    if (port && !port.gone) port.worker.postMessage(UTF8ToString(text));
});

// The next message as a malloc'd string (0 when none is in); `failed` says which kind.
EM_JS(char*, js_worker_take, (int id, int* failed), {
    const port = Module.rollwayWorkers.ports[id];
    if (!port || !port.inbox.length) return 0;
    const m = port.inbox.shift();
    HEAP32[failed >> 2] = m.failed ? 1 : 0;
    const size = lengthBytesUTF8(m.text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(m.text, ptr, size);
    return ptr;
});

EM_JS(void, js_worker_stop, (int id), {
    const port = Module.rollwayWorkers.ports[id];
    if (!port) return;
    port.worker.terminate();
    delete Module.rollwayWorkers.ports[id];
});
// clang-format on

class WebWorkerPort final : public WorkerPort {
  public:
    explicit WebWorkerPort(int id) : id_(id) {}
    ~WebWorkerPort() override { js_worker_stop(id_); }

    void post(std::string request) override { js_worker_post(id_, request.c_str()); }

    std::optional<Message> take() override {
        int failed = 0;
        char* text = js_worker_take(id_, &failed);
        if (!text) return std::nullopt;
        Message m{text, failed != 0};
        std::free(text);
        return m;
    }

  private:
    int id_;
};

}  // namespace

bool WorkerPort::available() {
    return js_worker_available() != 0;
}

std::unique_ptr<WorkerPort> WorkerPort::start(const std::string& name, WorkerFactory,
                                              std::string* why) {
    const int id = js_worker_start((name + ".js").c_str());
    if (id == 0) {
        if (why) *why = "the browser would not start a worker";
        return nullptr;
    }
    return std::make_unique<WebWorkerPort>(id);
}

}  // namespace eng
