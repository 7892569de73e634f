#include "engine/platform/QuitSignals.h"

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t g_quit_signal = 0;

extern "C" void on_quit_signal(int) {
    g_quit_signal = 1;
}

}  // namespace

void install_quit_signals() {
    // Installed before SDL starts, which then leaves handlers it finds in place.
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool take_quit_signal() {
    if (g_quit_signal == 0) return false;
    g_quit_signal = 0;
    return true;
}

}  // namespace eng
