#pragma once

namespace eng {

// SIGTERM and SIGINT end the game the way its Exit button does (settings written, scenes
// closed) instead of killing it where it stands. The handler only sets a flag; the engine
// looks at it at the start of every frame.
void install_quit_signals();
// True once after a signal came (the flag is cleared), so the next run of a test process
// is not ended by an old signal.
bool take_quit_signal();

}  // namespace eng
