#pragma once

#include <string>
#include <vector>

namespace eng {

class SceneManager;

// Messages from outside the frame loop (the host bridge, SDK events) are queued here and
// delivered on the frame thread to the components of the named node that registered a
// handler for the method.
class MessageBus {
public:
    struct Message {
        std::string node;
        std::string method;
        std::string argument;
    };

    void post(std::string node, std::string method, std::string argument) {
        queue_.push_back({std::move(node), std::move(method), std::move(argument)});
    }
    // Delivers now; returns false (and logs) when no node or no handler was found.
    bool send(const SceneManager& scenes, const Message& message);
    void deliver_all(const SceneManager& scenes);
    size_t pending() const { return queue_.size(); }

private:
    std::vector<Message> queue_;
};

}  // namespace eng
