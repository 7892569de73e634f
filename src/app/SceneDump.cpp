/*
 * Turns the loaded scenes into a JSON tree by recursion. dump_scenes settles the screen height
 * once and walks the children of each scene's root; dump_node writes one node, calls
 * dump_component for its components and then itself for its children. Nodes already marked for
 * destruction are left out together with all that hangs below them, while inactive nodes stay in
 * and are told apart by "active".
 */
#include "app/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace app {

namespace {
// Demangles the runtime type name and keeps what follows the last "::", so "eng::Slider" becomes
// "Slider". __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
std::string type_name(const eng::Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full{
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free};
    // When demangling fails, the mangled name stands in, so the "type" field is still filled.
    std::string name = status == 0 && full ? full.get() : typeid(c).name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

nlohmann::json dump_component(const eng::Component& c) {
    nlohmann::json j{{"type", type_name(c)}, {"enabled", c.enabled()}};
    // The first cast that fits wins, so a class derived from one tested here must be tested before
    // its base to get its own fields. A component matching none keeps just "type" and "enabled".
    if (const auto* t = dynamic_cast<const eng::Text*>(&c)) {
        j["text"] = t->text();
    } else if (const auto* t = dynamic_cast<const eng::Toggle*>(&c)) {
        j["is_on"] = t->is_on();
        j["interactable"] = t->interactable();
    } else if (const auto* s = dynamic_cast<const eng::Slider*>(&c)) {
        j["value"] = s->value();
        j["min"] = s->min_value();
        j["max"] = s->max_value();
    } else if (const auto* f = dynamic_cast<const eng::InputField*>(&c)) {
        j["text"] = f->text();
        j["focused"] = f->is_focused();
    } else if (const auto* b = dynamic_cast<const eng::Button*>(&c)) {
        j["interactable"] = b->interactable();
    } else if (const auto* i = dynamic_cast<const eng::UiImage*>(&c)) {
        j["visible"] = i->visible;
    }
    return j;
}
}  // namespace

nlohmann::json dump_node(const eng::Node& node, float screen_height) {
    const eng::Vec3 p = node.local_position();
    const eng::Vec3 e = node.local_rotation().euler_angles();
    nlohmann::json j{{"name", node.name()},
                     {"active", node.active_self()},
                     {"position", {p.x, p.y, p.z}},
                     {"rotation", {e.x, e.y, e.z}}};
    if (node.get_component<eng::Camera>()) {
        const eng::Vec3 f = node.forward();
        j["forward"] = {f.x, f.y, f.z};
    }
    if (node.get_component<eng::RectTransform>()) {
        const eng::Rect r = eng::screen_rect_of(node);
        // Engine rectangles count y upwards from the bottom, the dump counts down from the top.
        // With a height of 600, a rectangle from y 100 to 150 gets 600 - 150 = 450 as its top
        // edge.
        j["rect"] = {r.x, screen_height - r.y_max(), r.width, r.height};
    }
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : node.components()) components.push_back(dump_component(*c));
    j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.children()) {
        if (!child->is_destroy_pending()) children.push_back(dump_node(*child, screen_height));
    }
    j["children"] = std::move(children);
    return j;
}

nlohmann::json dump_scenes(const eng::Engine& engine) {
    const auto* input = engine.find<eng::Input>();
    // Without an input service the configured window height serves for the flip in dump_node.
    const float h =
        input ? input->screen_height() : static_cast<float>(engine.config().window_height);
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& scene : engine.scenes().loaded()) {
        nlohmann::json nodes = nlohmann::json::array();
        for (const auto& n : scene->root().children()) {
            if (!n->is_destroy_pending()) nodes.push_back(dump_node(*n, h));
        }
        scenes.push_back({{"name", scene->name()}, {"nodes", std::move(nodes)}});
    }
    return {{"scenes", std::move(scenes)}};
}

}  // namespace app
