/*
 * Builds, finds, replaces and tears down scenes. Requests to load or unload only join a queue;
 * apply_pending carries them out and then moves the background loads along, so code that asks for
 * a load goes on running in its old scene. build runs the registered builder on an inactive root,
 * and activating that root wakes the tree. destroy_scene sends the closing hooks before the memory
 * goes. Lookups go through the loaded scenes in list order and give null when nothing matches.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name)
    : name_(std::move(name)), root_(std::make_unique<Node>(engine, this, name_)) {}

Scene::~Scene() = default;

namespace {
// An inactive or doomed node hides its whole subtree. The starting node itself is not compared, so
// a scene's own name finds nothing unless a node below the root has it too.
Node* find_active(const Node& node, std::string_view name) {
    for (const auto& c : node.children()) {
        if (!c->active_self() || c->is_destroy_pending()) continue;
        if (c->name() == name) return c.get();
        if (Node* n = find_active(*c, name)) return n;
    }
    return nullptr;
}
}  // namespace

Node* Scene::find(std::string_view name) const {
    if (!root_->active_self()) return nullptr;
    return find_active(*root_, name);
}

SceneManager::~SceneManager() = default;

void SceneManager::register_scene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::is_registered(std::string_view name) const {
    return builders_.count(name) > 0;
}

void SceneManager::load(const std::string& name) {
    pending_.push_back({Op::Load, name});
}
void SceneManager::load_additive(const std::string& name) {
    pending_.push_back({Op::Additive, name});
}
void SceneManager::unload(const std::string& name) {
    pending_.push_back({Op::Unload, name});
}

std::shared_ptr<AsyncLoad> SceneManager::load_background(const std::string& name) {
    auto handle = std::make_shared<AsyncLoad>();
    handle->scene_name = name;
    // The scene is built but stays inactive until the caller sets this to true on the returned
    // handle.
    handle->allow_scene_activation = false;
    background_.push_back({handle, nullptr});
    return handle;
}

bool SceneManager::is_loaded(std::string_view name) const {
    return scene(name) != nullptr;
}

Scene* SceneManager::scene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

Node* SceneManager::find(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (Node* n = s->find(name)) return n;
    }
    return nullptr;
}

std::unique_ptr<Scene> SceneManager::build(const std::string& name, bool start_active) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        engine_.log().error("scene not found: " + name);
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(engine_, name);
    // Built inactive so that every awake() sees the whole scene.
    scene->root().set_active(false);
    // A builder that throws, other than for lack of memory, is logged and its scene is still
    // returned with whatever nodes it had made.
    engine_.guarded(("building scene " + name).c_str(), [&] { it->second(*scene); });
    if (start_active) scene->root().set_active(true);
    return scene;
}

void SceneManager::destroy_scene(std::unique_ptr<Scene> scene) {
    // Hooks run while the tree is still whole; then queued destroy requests into it are dropped,
    // since their node pointers would dangle once the scene is freed.
    engine_.dispose_subtree(scene->root());
    engine_.forget_destroy_requests_under(scene->root());
    scene.reset();
}

void SceneManager::unload_all_now() {
    while (!scenes_.empty()) {
        auto s = std::move(scenes_.back());
        // Taken off the list before its hooks run, so they no longer find it among the loaded
        // scenes.
        scenes_.pop_back();
        destroy_scene(std::move(s));
    }
    for (auto& b : background_) {
        if (b.scene) destroy_scene(std::move(b.scene));
    }
    background_.clear();
}

// Sixteen rounds bound scenes that keep asking for one another; requests left after that wait for
// the next call.
void SceneManager::apply_pending() {
    // Builders and on_destroy handlers may ask for more; those run in this same pass.
    for (int guard = 0; !pending_.empty() && guard < 16; ++guard) {
        auto ops = std::move(pending_);
        pending_.clear();
        for (auto& op : ops) {
            switch (op.op) {
                case Op::Load: {
                    // Checked before anything is torn down, so an unknown name leaves the current
                    // scenes running.
                    if (!is_registered(op.name)) {
                        engine_.log().error("scene not found: " + op.name);
                        break;
                    }
                    while (!scenes_.empty()) {
                        auto s = std::move(scenes_.back());
                        scenes_.pop_back();
                        destroy_scene(std::move(s));
                    }
                    engine_.time().mark_level_load();
                    if (auto s = build(op.name, true)) {
                        active_name_ = op.name;
                        scenes_.push_back(std::move(s));
                    }
                    break;
                }
                case Op::Additive:
                    if (auto s = build(op.name, true)) scenes_.push_back(std::move(s));
                    break;
                case Op::Unload: {
                    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                           [&](auto& s) { return s->name() == op.name; });
                    if (it != scenes_.end()) {
                        auto s = std::move(*it);
                        scenes_.erase(it);
                        destroy_scene(std::move(s));
                        // Another loaded scene takes over as the active one.
                        if (!is_loaded(active_name_)) {
                            active_name_ =
                                scenes_.empty() ? std::string() : scenes_.front()->name();
                        }
                    }
                    break;
                }
            }
        }
    }

    // By index: a builder may start background loads of its own, which moves the list.
    for (size_t i = 0; i < background_.size();) {
        if (!background_[i].handle->built) {
            // A copy of the shared pointer, because a builder that calls load_background may
            // reallocate background_ while build runs.
            const auto handle = background_[i].handle;
            auto scene = build(handle->scene_name, false);
            handle->built = true;
            if (!scene) {
                // Set on failure too, so a caller waiting on is_done does not wait for good.
                handle->is_done = true;
                background_.erase(background_.begin() + static_cast<long>(i));
                continue;
            }
            background_[i].scene = std::move(scene);
        }
        // Tested in each call, also right after building. A permitted scene replaces the loaded
        // ones, as Op::Load does.
        if (background_[i].handle->allow_scene_activation) {
            auto scene = std::move(background_[i].scene);
            auto handle = background_[i].handle;
            // Removed before the old scenes go, since their on_destroy() handlers may add to the
            // list. Index i then names the next entry, hence no increment on this path.
            background_.erase(background_.begin() + static_cast<long>(i));
            while (!scenes_.empty()) {
                auto s = std::move(scenes_.back());
                scenes_.pop_back();
                destroy_scene(std::move(s));
            }
            engine_.time().mark_level_load();
            active_name_ = scene->name();
            Scene& ref = *scene;
            scenes_.push_back(std::move(scene));
            // Already listed at this point, so awake() can find nodes of its own scene through the
            // manager.
            ref.root().set_active(true);
            handle->is_done = true;
            continue;
        }
        ++i;
    }
}

}  // namespace eng
