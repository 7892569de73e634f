#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace eng::test {

// Makes every write that would grow a file past `bytes` fail, as a full disk would (also for
// root, whom a read-only folder does not stop), for the scope.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    // Whether the system holds to the limit at all (Node's file system under the web build
    // takes it and ignores it).
    static bool available() {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit probe = saved;
        probe.rlim_cur = saved.rlim_cur == 4096 ? 8192 : 4096;
        if (setrlimit(RLIMIT_FSIZE, &probe) != 0) return false;
        rlimit now{};
        getrlimit(RLIMIT_FSIZE, &now);
        setrlimit(RLIMIT_FSIZE, &saved);
        return now.rlim_cur == probe.rlim_cur;
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace eng::test
