#include <emscripten/emscripten.h>

#include "engine/platform/Persist.h"

namespace eng {

namespace {

std::function<void(const std::string&)> g_failure;

// One sync at a time; writes during a sync get one more sync after it, which carries
// everything (FS.syncfs copies the whole mount).
// clang-format off
EM_JS(void, js_persist, (), {
    const page = Module.rollwayStorage || (Module.rollwayStorage = {busy: false, again: false});
    if (page.busy) {
        page.again = true;
        return;
    }
    const run = () => {
        page.busy = true;
        page.again = false;
        FS.syncfs(false, (err) => {
            page.busy = false;
            if (err) {
                const text = String((err && (err.message || err.name || err.errno)) || 'refused');
                const size = lengthBytesUTF8(text) + 1;
                const ptr = _malloc(size);
                stringToUTF8(text, ptr, size);
                _rollway_persist_failed(ptr);
                _free(ptr);
            }
            if (page.again) run();
        });
    };
    run();
});
// clang-format on

}  // namespace

void persist_data() {
    js_persist();
}

void set_persist_failure_handler(std::function<void(const std::string&)> handler) {
    g_failure = std::move(handler);
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void rollway_persist_failed(const char* reason) {
    if (eng::g_failure) eng::g_failure(reason ? reason : "refused");
}
