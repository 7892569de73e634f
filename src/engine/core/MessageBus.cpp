/*
 * Carries messages from outside the frame to component handlers. post only fills the queue under
 * the mutex; deliver_all empties it in one swap and passes each message to send, which looks up an
 * active node and runs the matching handlers behind the engine's exception guard. A message that
 * finds no taker is logged and gone.
 */
#include "engine/core/MessageBus.h"

#include "engine/core/Engine.h"

namespace eng {

Log& MessageBus::out() const {
    return log_ ? *log_ : log();
}

void MessageBus::post(std::string node, std::string method, std::string argument) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(node), std::move(method), std::move(argument)});
}

size_t MessageBus::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool MessageBus::send(const SceneManager& scenes, const Message& m) {
    Node* node = scenes.find(m.node);
    if (!node) {
        out().warning("message " + m.method + ": no active node named " + m.node);
        return false;
    }
    bool handled = false;
    // By index, and through a copy of the handler: a handler may add components or
    // replace itself.
    const auto& components = node->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.destroyed_) continue;
        const Component::MessageHandler* found = c.message_handler(m.method);
        if (!found) continue;
        // Set before the call, so a handler that throws still counts as having taken the message.
        handled = true;
        const Component::MessageHandler handler = *found;
        node->engine().guarded(m.method.c_str(), [&] { handler(m.argument); });
    }
    if (!handled) out().warning("message " + m.method + ": node " + m.node + " has no handler");
    return handled;
}

void MessageBus::deliver_all(const SceneManager& scenes) {
    // Handlers may post more messages; those wait for the next frame.
    std::vector<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // The lock ends before delivery; a handler that posts would otherwise block on the mutex
        // its own thread holds.
        batch.swap(queue_);
    }
    for (const auto& m : batch) send(scenes, m);
}

}  // namespace eng
