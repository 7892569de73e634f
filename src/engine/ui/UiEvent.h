#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

// The listeners of a control's report (a click, a new value). Each listener runs inside
// the engine's guard, so one that throws does not keep the others from hearing it.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    size_t listener_count() const { return listeners_.size(); }

    void invoke(Engine& engine, Args... args) const {
        // A listener may replace the listeners (a dialog rewiring its buttons).
        const auto listeners = listeners_;
        for (const auto& l : listeners) engine.guarded("ui callback", [&] { l(args...); });
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
