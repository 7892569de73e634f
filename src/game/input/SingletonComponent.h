#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game {

namespace detail {
// The class name without namespaces, as the log shows it ("InputGestureManager").
template <class T>
std::string short_type_name() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full{
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free};
    std::string name = status == 0 && full ? full.get() : typeid(T).name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
T* find_first_active(const eng::Node& node) {
    if (!node.active_in_hierarchy()) return nullptr;
    if (auto* t = node.get_component<T>()) return t;
    for (const auto& child : node.children()) {
        if (auto* t = find_first_active<T>(*child)) return t;
    }
    return nullptr;
}
}  // namespace detail

// A scene component of which one instance is reached through the class. The first one to
// be created claims the class-level instance; a later one destroys its own node.
template <class T>
class SingletonComponent : public eng::Component {
  public:
    // The instance; when none is claimed, the first active one in the loaded scenes. An
    // error is logged when there is none at all.
    static T* Instance(eng::Engine& engine) {
        if (!instance) {
            for (const auto& scene : engine.scenes().loaded()) {
                instance = detail::find_first_active<T>(scene->root());
                if (instance) break;
            }
            if (!instance) engine.log().error(detail::short_type_name<T>() + " is nothing.");
        }
        return instance;
    }
    static bool IsValidInstance() { return instance != nullptr; }
    // The claimed instance without a search; none when there is none.
    static T* claimed_instance() { return instance; }

    // The creation hook.
    void awake() override { CheckInstance(); }

    virtual bool CheckInstance() {
        if (!instance) {
            instance = static_cast<T*>(this);
            return true;
        }
        engine().log().error("error instance destory : " + node().name());
        engine().destroy(node());
        return false;
    }

    // Whichever copy goes, the class forgets its instance and finds one again on demand.
    void on_destroy() override { instance = nullptr; }

  protected:
    static inline T* instance = nullptr;
};

}  // namespace game
