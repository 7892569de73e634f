#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class Engine;
class Node;

// Behaviour attached to a node. The engine calls the hooks in this order:
// awake (when first part of an active hierarchy), on_enable, start (before the first
// update), update (every frame), on_disable, on_destroy. An exception thrown from a hook
// ends that hook only; the engine logs it and goes on.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // A body's collider started to overlap a trigger of this node, or this node's body
    // entered a trigger; `other` is the node on the other side.
    virtual void on_trigger_enter(Node& other) { (void)other; }

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool is_active_and_enabled() const;

    // Messages by method name, delivered on the frame thread (see MessageBus).
    using MessageHandler = std::function<void(const std::string&)>;
    void on_message(const std::string& method, MessageHandler handler) {
        message_handlers_[method] = std::move(handler);
    }
    const MessageHandler* message_handler(const std::string& method) const {
        auto it = message_handlers_.find(method);
        return it == message_handlers_.end() ? nullptr : &it->second;
    }

  protected:
    Component() = default;

  private:
    friend class Node;
    friend class Engine;
    friend class MessageBus;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_notified_ = false;   // on_enable sent and no on_disable since
    bool destroyed_ = false;         // destroy requested: no more hooks but on_destroy
    bool destroy_notified_ = false;  // on_destroy sent (or never due) and unregistered
    size_t registry_index_ = 0;
    std::map<std::string, MessageHandler> message_handlers_;
};

}  // namespace eng
