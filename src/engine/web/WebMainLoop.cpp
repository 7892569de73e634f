#include <emscripten/emscripten.h>

#include <memory>

#include "engine/platform/MainLoop.h"

namespace eng {

namespace {

std::unique_ptr<std::function<bool()>> g_frame;

void browser_frame() {
    if (!g_frame || (*g_frame)()) return;
    emscripten_cancel_main_loop();
    g_frame.reset();  // the game's destructors: settings written, scenes closed
}

}  // namespace

void run_main_loop(std::function<bool()> frame) {
    g_frame = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0 frames per second: at the browser's own pace (requestAnimationFrame). No simulated
    // infinite loop: the caller returns, so nothing may live on its stack.
    emscripten_set_main_loop(browser_frame, 0, 0);
}

bool app_can_close_itself() {
    return false;
}

}  // namespace eng
