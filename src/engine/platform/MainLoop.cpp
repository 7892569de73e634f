/*
 * Calls the frame function back to back, blocking until it returns false.
 */
#include "engine/platform/MainLoop.h"

namespace eng {

void run_main_loop(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool app_can_close_itself() {
    return true;
}

}  // namespace eng
