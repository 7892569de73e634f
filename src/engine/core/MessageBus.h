#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Log;
class SceneManager;

// Messages from outside the frame loop (the host bridge, SDK events) are queued here and
// delivered on the frame thread to the components of the named node that registered a
// handler for the method. Posting is safe from any thread; delivery happens in the frame.
class MessageBus {
  public:
    struct Message {
        std::string node;
        std::string method;
        std::string argument;
    };

    void post(std::string node, std::string method, std::string argument);
    // Delivers now; returns false (and logs) when no node or no handler was found.
    bool send(const SceneManager& scenes, const Message& message);
    void deliver_all(const SceneManager& scenes);
    size_t pending() const;
    // Where misses are reported; the current engine log when not set.
    void set_log(Log* log) { log_ = log; }

  private:
    Log& out() const;

    mutable std::mutex mutex_;
    std::vector<Message> queue_;
    Log* log_ = nullptr;
};

}  // namespace eng
