#include "engine/core/MessageBus.h"

#include "engine/core/Engine.h"

namespace eng {

bool MessageBus::send(const SceneManager& scenes, const Message& m) {
    Node* node = scenes.find(m.node);
    if (!node) {
        log().warning("message " + m.method + ": no active node named " + m.node);
        return false;
    }
    bool handled = false;
    for (const auto& c : node->components()) {
        if (const auto* handler = c->message_handler(m.method)) {
            handled = true;
            node->engine().guarded(m.method.c_str(), [&] { (*handler)(m.argument); });
        }
    }
    if (!handled) log().warning("message " + m.method + ": node " + m.node + " has no handler");
    return handled;
}

void MessageBus::deliver_all(const SceneManager& scenes) {
    // Handlers may post more messages; those wait for the next frame.
    auto batch = std::move(queue_);
    queue_.clear();
    for (const auto& m : batch) send(scenes, m);
}

}  // namespace eng
