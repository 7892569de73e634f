#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>

#include "engine/core/Background.h"

// Things other than a file that a player's data folder can hold under a file's name.
namespace eng::test {

inline void make_fifo(const std::filesystem::path& p) {
    if (::mkfifo(p.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + p.string());
}

// A bound socket leaves its entry in the folder after it is closed.
inline void make_socket(const std::filesystem::path& p) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (p.string().size() >= sizeof addr.sun_path) throw std::runtime_error("socket path");
    std::strcpy(addr.sun_path, p.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) ::close(fd);
    if (!bound) throw std::runtime_error("bind " + p.string());
}

// Runs `f`, which must not wait on the FIFO at `fifo`. False when it did: the FIFO is then
// opened for writing and closed, so that the waiting open and read end and the test can go
// on to report it instead of hanging. The bound is a guard, not a measure.
// The guard needs a second thread, which a web build without threads does not have; there
// a test of waiting cannot free itself and is skipped (such a build has no FIFOs to meet).
inline bool can_guard_a_wait() {
    return Background::threads_available();
}

inline bool returns_without_waiting_on(const std::filesystem::path& fifo,
                                       const std::function<void()>& f) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    done.wait();
    return false;
}

}  // namespace eng::test
