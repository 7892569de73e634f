#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/TextResources.h"

namespace eng {

Engine::Engine(EngineConfig config) : config_(std::move(config)), scenes_(*this) {
    log_.set_echo(config_.echo_log);
    set_current_log(&log_);
    messages_.set_log(&log_);
    // A data folder that cannot be made or written to must not keep the player from the
    // game: it runs with its settings in memory and says once that nothing will be kept.
    data_dir_ = resolve_data_dir(config_.data_dir);
    bool can_keep = true;
    try {
        ensure_dir(data_dir_);
    } catch (const std::exception& e) {
        can_keep = false;
        add_startup_notice(std::string("Courses and settings cannot be saved (") + e.what() +
                           "). Changes last until the game ends.");
    }
    bool writable = can_keep;
    if (can_keep) {
        if (const std::string why = write_check(data_dir_); !why.empty()) {
            writable = false;
            add_startup_notice("The data folder " + data_dir_.string() +
                               " is read-only: changes cannot be saved (" + why + ").");
        }
    }
    // A write stopped part-way (a kill, a power cut) leaves its temporary files; nothing
    // else ever removes them. Ten minutes spares those of a write still under way in a
    // second copy of the game.
    if (can_keep) remove_stale_temporaries(data_dir_, std::chrono::minutes(10));
    if (config_.is_headless) {
        clock_ = std::make_unique<ManualClock>();
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    prefs_ = std::make_unique<Preferences>(
        can_keep ? data_dir_ / "prefs.json" : std::filesystem::path{}, log_);
    if (!prefs_->problem().empty()) startup_notices_.push_back(prefs_->problem());
    if (!writable) prefs_->failure_told();
    text_ = std::make_unique<TextResources>();
    install_services(*this);
}

Engine::~Engine() {
    scenes_.unload_all_now();
    finish_pending_destroys();
    // Every way out ends here (the Exit button, a closed window, a quit signal, a script's
    // quit); what the scenes stored on their way out is in the store by now.
    save_settings();
    while (!owned_.empty()) owned_.pop_back();
    if (&eng::log() == &log_) set_current_log(nullptr);
}

void Engine::save_settings() {
    if (prefs_ && prefs_->dirty()) prefs_->flush();
}

void Engine::add_startup_notice(std::string text) {
    log_.error(text);
    startup_notices_.push_back(std::move(text));
}

void Engine::set_clock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
}

void Engine::register_component(Component& c) {
    c.registry_index_ = components_.size();
    components_.push_back(&c);
    ++live_components_;
}

void Engine::unregister_component(Component& c) {
    if (c.registry_index_ < components_.size() && components_[c.registry_index_] == &c) {
        components_[c.registry_index_] = nullptr;
        --live_components_;
    }
}

void Engine::destroy(Node& node) {
    if (node.destroy_pending_) return;
    // Below a node that is already going (an on_destroy clearing its own children), the
    // node goes with it; a request of its own would outlive it.
    const bool goes_anyway = node.inside_destroyed_subtree();
    const bool was_active = node.active_in_hierarchy();
    node.mark_destroy_pending();
    if (goes_anyway) return;
    if (was_active) node.propagate_activation(false);
    destroy_requests_.push_back(&node);
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    if (component.enable_notified_) {
        component.enable_notified_ = false;
        guarded("on_disable", [&] { component.on_disable(); });
    }
    component.destroyed_ = true;
    // On a node that is going, the node's disposal sends on_destroy.
    if (component.node_->inside_destroyed_subtree()) return;
    component_destroy_requests_.push_back(&component);
}

void Engine::adopt_doomed(std::unique_ptr<Node> node) {
    node->mark_destroy_pending();
    doomed_.push_back(std::move(node));
}

void Engine::dispose_subtree(Node& node) {
    // Marked first, so that whatever the handlers below ask for this subtree is folded
    // into its deletion. Indexes, not iterators: handlers may add to these lists.
    node.mark_destroy_pending();
    for (size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (c.enable_notified_) {
            c.enable_notified_ = false;
            guarded("on_disable", [&] { c.on_disable(); });
        }
    }
    for (size_t i = 0; i < node.children_.size(); ++i) dispose_subtree(*node.children_[i]);
    for (size_t i = 0; i < node.components_.size(); ++i) notify_destroyed(*node.components_[i]);
}

void Engine::notify_destroyed(Component& c) {
    if (c.destroy_notified_) return;
    c.destroyed_ = true;
    c.destroy_notified_ = true;
    if (c.awoken_) guarded("on_destroy", [&] { c.on_destroy(); });
    unregister_component(c);
}

void Engine::forget_destroy_requests_under(const Node& root) {
    auto inside = [&](const Node* n) {
        for (; n; n = n->parent_) {
            if (n == &root) return true;
        }
        return false;
    };
    destroy_requests_.erase(
        std::remove_if(destroy_requests_.begin(), destroy_requests_.end(), inside),
        destroy_requests_.end());
    component_destroy_requests_.erase(
        std::remove_if(component_destroy_requests_.begin(), component_destroy_requests_.end(),
                       [&](Component* c) { return inside(c->node_); }),
        component_destroy_requests_.end());
}

void Engine::finish_pending_destroys() {
    // Handlers may ask for more destroys; those are done in this same pass.
    while (!component_destroy_requests_.empty() || !destroy_requests_.empty() || !doomed_.empty()) {
        // Component removals first: their nodes are still alive (a request is only queued
        // for a component whose node is not itself going).
        auto comps = std::move(component_destroy_requests_);
        component_destroy_requests_.clear();
        for (Component* c : comps) {
            Node& n = *c->node_;
            notify_destroyed(*c);
            auto& list = n.components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                auto owned = std::move(*it);  // deleted after it left the list
                list.erase(it);
            }
        }

        // Only the topmost of nested requests is handled; it takes its subtree with it. All
        // pointers are still valid here because nothing has been deleted yet.
        auto requests = std::move(destroy_requests_);
        destroy_requests_.clear();
        std::vector<Node*> tops;
        for (Node* n : requests) {
            bool nested = false;
            for (Node* p = n->parent_; p; p = p->parent_) {
                if (std::find(requests.begin(), requests.end(), p) != requests.end()) {
                    nested = true;
                    break;
                }
            }
            if (!nested && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
        }
        auto doomed = std::move(doomed_);
        doomed_.clear();
        for (Node* n : tops) dispose_subtree(*n);
        for (auto& d : doomed) dispose_subtree(*d);
        for (Node* n : tops) {
            if (Node* p = n->parent_) {
                auto& sibs = p->children_;
                sibs.erase(
                    std::remove_if(sibs.begin(), sibs.end(), [&](auto& c) { return c.get() == n; }),
                    sibs.end());
            }
        }
        doomed.clear();
    }

    // Keep the update list compact when many components went away (course rebuilds).
    if (components_.size() > 64 && live_components_ * 2 < components_.size()) {
        std::vector<Component*> kept;
        kept.reserve(live_components_);
        for (Component* c : components_) {
            if (c) {
                c->registry_index_ = kept.size();
                kept.push_back(c);
            }
        }
        components_ = std::move(kept);
    }
}

void Engine::run_component_updates() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->is_active_and_enabled()) {
            c->started_ = true;
            guarded("start", [&] { c->start(); });
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->is_active_and_enabled()) guarded("update", [&] { c->update(); });
    }
}

void Engine::frame(float delta) {
    if (take_quit_signal()) quit();
    time_.begin_frame(delta, clock_->real_seconds());
    messages_.deliver_all(scenes_);
    guarded("background", [&] { background_.pump(); });
    for (Subsystem* s : subsystems_) guarded("begin_frame", [&] { s->begin_frame(); });
    const float scaled = delta * time_.time_scale();
    for (Subsystem* s : subsystems_) guarded("advance", [&] { s->advance(scaled); });
    run_component_updates();
    finish_pending_destroys();
    scenes_.apply_pending();
    finish_pending_destroys();
    for (Subsystem* s : subsystems_) guarded("render", [&] { s->render(); });
    for (Subsystem* s : subsystems_) guarded("end_frame", [&] { s->end_frame(); });
    time_.end_frame(clock_->real_seconds());
}

void Engine::run_frames(int n) {
    for (int i = 0; i < n && !quit_requested_; ++i) {
        clock_->advance(kFixedFrame);
        frame(kFixedFrame);
    }
}

void Engine::run(float frame_time) {
    double last = clock_->real_seconds();
    while (!quit_requested_) {
        if (frame_time > 0.0f) {
            clock_->advance(frame_time);
            frame(frame_time);
            continue;
        }
        double now = clock_->real_seconds();
        // A long stall (a dragged window, a breakpoint) must not fling the balls.
        float dt = static_cast<float>(std::min(now - last, 0.1));
        if (dt <= 0.0f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            now = clock_->real_seconds();
            dt = static_cast<float>(std::min(now - last, 0.1));
        }
        last = now;
        frame(dt);
    }
}

}  // namespace eng
