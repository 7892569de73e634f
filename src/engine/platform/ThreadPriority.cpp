#include "engine/platform/ThreadPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

void lower_this_thread_priority() {
#if defined(__linux__)
    // On Linux a nice value belongs to a single thread; 10 leaves the thread a small share
    // of a core that a normal thread also wants, and all of an idle one.
    constexpr int kBackgroundNice = 10;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, tid, kBackgroundNice);
#endif
}

}  // namespace eng
