#pragma once

namespace eng {

// Lowers the priority of the calling thread, so that work running in the background (the
// editor's course check) gives way to the frame thread when both want a core. Best effort:
// where the system refuses, nothing changes.
void lower_this_thread_priority();

}  // namespace eng
