/*
 * Resolves the names that input scripts use to nodes, and nodes or slider values to screen points.
 * A name with a slash goes through find_path, which walks the node trees scene by scene; a plain
 * name is left to the event system for controls or to the scene list for nodes. Points come out in
 * engine pixels, with z set to 0.
 */
#include "app/ScriptTargets.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace app {

namespace {
bool usable(const eng::Node* n) {
    return n && !n->is_destroy_pending() && n->active_in_hierarchy();
}

// Depth first under `node`: the first active node named `head` whose `rest` resolves.
eng::Node* find_path_under(const eng::Node& node, std::string_view head, std::string_view rest) {
    for (const auto& child : node.children()) {
        // An unusable node hides its whole subtree from the search.
        if (!usable(child.get())) continue;
        if (child->name() == head) {
            eng::Node* hit = child->find_child(rest);
            if (!usable(hit)) {
                hit = nullptr;
                // Reached when find_child gave nothing or an inactive node, so an active sibling
                // of the same name can still be found. Without a break, the last match among the
                // direct children is the one kept.
                for (const auto& c : child->children()) {
                    if (usable(c.get()) && c->name() == rest) hit = c.get();
                }
            }
            if (hit) return hit;
        }
        // Runs also when the name matched but `rest` did not, so a second node called `head`
        // further down still gets its turn.
        if (eng::Node* deeper = find_path_under(*child, head, rest)) return deeper;
    }
    return nullptr;
}

eng::Node* find_path(const eng::Engine& engine, std::string_view path) {
    // Splits at the first slash: "Panel/Row/Save" gives "Panel" and "Row/Save". Callers check that
    // there is a slash; "/Save" and "Panel/" find nothing.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = path.substr(slash + 1);
    if (head.empty() || rest.empty()) return nullptr;
    const auto& scenes = engine.scenes().loaded();
    // What was loaded last lies on top: a parameter panel over the editor.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if (eng::Node* hit = find_path_under((*it)->root(), head, rest)) return hit;
    }
    return nullptr;
}

const eng::Camera* main_camera(const eng::Engine& engine) {
    if (const eng::Node* n = engine.scenes().find("Main Camera")) {
        if (const auto* cam = n->get_component<eng::Camera>()) return cam;
    }
    for (const auto& scene : engine.scenes().loaded()) {
        std::vector<eng::Camera*> cams;
        scene->root().get_components_in_children(cams);
        for (const eng::Camera* cam : cams) {
            // A camera with a target set is passed over here, as is a disabled one.
            if (cam->is_active_and_enabled() && !cam->target) return cam;
        }
    }
    return nullptr;
}
}  // namespace

eng::Node* find_script_control(const eng::Engine& engine, std::string_view name) {
    eng::Node* n = nullptr;
    if (name.find('/') != std::string_view::npos) {
        n = find_path(engine, name);
    } else if (const auto* events = engine.find<eng::EventSystem>()) {
        n = events->find_control(name);
    }
    // A match without a RectTransform is no control and counts as not found.
    return n && n->get_component<eng::RectTransform>() ? n : nullptr;
}

eng::Node* find_script_node(const eng::Engine& engine, std::string_view name) {
    if (name.find('/') != std::string_view::npos) return find_path(engine, name);
    return engine.scenes().find(name);
}

std::optional<eng::Vec3> node_on_screen(const eng::Engine& engine, const eng::Node& node,
                                        std::string& why) {
    const eng::Camera* cam = main_camera(engine);
    if (!cam) {
        why = "there is no camera";
        return std::nullopt;
    }
    const eng::Vec3 p = cam->world_to_screen(node.position());
    // z is compared as depth from the camera, so a point nearer than the near plane is refused
    // too. This comes before the bounds test, because x and y mean nothing for a point behind the
    // camera.
    if (p.z <= cam->near_clip) {
        why = "it is behind the camera";
        return std::nullopt;
    }
    const auto& input = engine.get<eng::Input>();
    if (p.x < 0.0f || p.y < 0.0f || p.x >= input.screen_width() || p.y >= input.screen_height()) {
        why = "it is off the screen";
        return std::nullopt;
    }
    return eng::Vec3{p.x, p.y, 0.0f};
}

eng::Vec3 slider_knob_at(const eng::Slider& slider, float value) {
    // The slider's own mapping of the pointer to a value, turned round.
    const eng::Rect r = slider.screen_rect();
    const float inset = slider.handle_radius * slider.ui_scale();
    const float lo = std::min(slider.min_value(), slider.max_value());
    const float hi = std::max(slider.min_value(), slider.max_value());
    const float span = slider.max_value() - slider.min_value();
    // Minimum and maximum may be swapped, but std::clamp needs them in order, hence lo and hi. The
    // signed span keeps the direction: from 10 to 0, the value 8 gives (8 - 10) / -10 = 0.2. A
    // zero span would divide by zero and puts the knob at the start.
    const float t = span == 0.0f ? 0.0f : (std::clamp(value, lo, hi) - slider.min_value()) / span;
    return {r.x + inset + (r.width - 2.0f * inset) * t, r.y + r.height * 0.5f, 0.0f};
}

}  // namespace app
