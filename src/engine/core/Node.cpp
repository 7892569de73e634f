/*
 * Keeps the scene graph: tree edits, the awake, on_enable and on_disable hooks that follow from
 * them, transforms derived from the parent chain, and the process-wide layer names. Edits that may
 * switch a subtree on or off look at active_in_hierarchy, and propagate_activation sends the hooks
 * when that changes. awoken_ and enable_notified_ record what a component has been told and are
 * set before the hook runs, so nested calls do not send it twice. Nodes taken out are handed to
 * the engine, which owns them until the end of the frame.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/core/Engine.h"

namespace eng {

Engine& Component::engine() const {
    return node_->engine();
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && node_ && node_->active_in_hierarchy();
}

// On an inactive node only the flag changes; propagate_activation reads it when the node comes on.
void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !node_ || !node_->active_in_hierarchy()) return;
    Engine& e = engine();
    if (enabled) {
        // Reached when one component's awake() enables another further on in the same activation,
        // before that one's own turn has come.
        if (!awoken_) {
            awoken_ = true;
            e.guarded("awake", [&] { awake(); });
            // awake() may have disabled the component or hidden its node, and then on_enable()
            // must not follow.
            if (!is_active_and_enabled()) return;
        }
        if (!enable_notified_) {
            enable_notified_ = true;
            e.guarded("on_enable", [&] { on_enable(); });
        }
    } else if (enable_notified_) {
        enable_notified_ = false;
        e.guarded("on_disable", [&] { on_disable(); });
    }
}

Node::Node(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::set_layer(std::string_view layer_name) {
    layer_ = layer_from_name(layer_name);
}

void Node::set_layer_recursive(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->set_layer_recursive(layer);
}

bool Node::active_in_hierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_ || n->destroy_pending_) return false;
    }
    return true;
}

void Node::set_active(bool active) {
    if (active_ == active) return;
    // Under an inactive parent both values are false, so only the own flag changes and the hooks
    // wait for the parent.
    const bool was = active_in_hierarchy();
    active_ = active;
    const bool now = active_in_hierarchy();
    if (was != now) propagate_activation(now);
}

void Node::propagate_activation(bool becoming_active) {
    // A hook may hide or show nodes itself (a panel hiding itself in awake). Once the state
    // has flipped back, the set_active that flipped it has already seen to the rest, and
    // going on would wake or enable components under an inactive node.
    auto flipped_back = [&] { return active_in_hierarchy() != becoming_active; };
    for (size_t i = 0; i < components_.size(); ++i) {
        if (flipped_back()) return;
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (becoming_active) {
            if (!c.awoken_) {
                c.awoken_ = true;
                engine_->guarded("awake", [&] { c.awake(); });
                if (flipped_back()) return;
            }
            if (c.enabled_ && !c.enable_notified_ && !c.destroyed_) {
                c.enable_notified_ = true;
                engine_->guarded("on_enable", [&] { c.on_enable(); });
            }
        } else if (c.enable_notified_) {
            c.enable_notified_ = false;
            engine_->guarded("on_disable", [&] { c.on_disable(); });
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (flipped_back()) return;
        Node& ch = *children_[i];
        if (ch.active_ && !ch.destroy_pending_) ch.propagate_activation(becoming_active);
    }
}

Node& Node::create_child(std::string name) {
    auto child = std::make_unique<Node>(*engine_, scene_, std::move(name));
    child->parent_ = this;
    child->layer_ = layer_;
    Node& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

void Node::adopt(Node& child, bool keep_world_pose) {
    if (child.parent_ == this || &child == this) return;
    // Walks up from this node; meeting child on the way means the move would close a loop and cut
    // the branch off from its root.
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == &child) {
            engine_->log().error("cannot move node " + child.name_ + " below " + name_ +
                                 ", which is inside it");
            return;
        }
    }
    // Read before the parent changes, as both are computed through the old chain.
    const Vec3 wp = child.position();
    const Quat wr = child.rotation();
    Node* old = child.parent_;
    std::unique_ptr<Node> owned;
    if (old) {
        auto& sibs = old->children_;
        auto it =
            std::find_if(sibs.begin(), sibs.end(), [&](auto& p) { return p.get() == &child; });
        if (it == sibs.end()) return;
        owned = std::move(*it);
        sibs.erase(it);
    } else {
        return;  // scene roots stay where they are
    }
    const bool was_active = child.active_in_hierarchy();
    child.parent_ = this;
    child.set_scene_recursive(scene_);
    children_.push_back(std::move(owned));
    // Scale is not part of the pose: local_scale_ stays, so moving from a parent of scale 1 to one
    // of scale 2 doubles the node's size.
    if (keep_world_pose) child.set_position_and_rotation(wp, wr);
    const bool now_active = child.active_in_hierarchy();
    if (was_active != now_active) child.propagate_activation(now_active);
}

// Goes down one name per turn: "a/b" finds a, then b below it. The first match at a level is
// final, with no return to a later sibling of the same name. An empty path gives this node.
Node* Node::find_child(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : cur->children_) {
            if (!c->destroy_pending_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_descendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroy_pending_) continue;
        if (c->name_ == name) return c.get();
        if (Node* n = c->find_descendant(name)) return n;
    }
    return nullptr;
}

void Node::detach_children() {
    // Taken out first: on_disable handlers may add new children here, which stay.
    auto leaving = std::move(children_);
    children_.clear();
    hand_over_doomed(std::move(leaving));
}

// Slots already visited are empty while the loop runs, so leaves must judge by the child it is
// given and not walk this node's children.
void Node::detach_children_if(const std::function<bool(const Node&)>& leaves) {
    std::vector<std::unique_ptr<Node>> staying;
    std::vector<std::unique_ptr<Node>> leaving;
    for (auto& c : children_) (leaves(*c) ? leaving : staying).push_back(std::move(c));
    children_ = std::move(staying);
    hand_over_doomed(std::move(leaving));
}

// The order matters. Activity is read before the mark turns it off; the mark comes before
// propagate_activation, which would otherwise see the node still active and stop at once; and
// parent_ is kept until on_disable() has run, so that hooks can still look upwards.
void Node::hand_over_doomed(std::vector<std::unique_ptr<Node>> leaving) {
    for (auto& c : leaving) {
        const bool was_active = c->active_in_hierarchy();
        c->mark_destroy_pending();
        if (was_active) c->propagate_activation(false);
        c->parent_ = nullptr;
        engine_->adopt_doomed(std::move(c));
    }
}

void Node::mark_destroy_pending() {
    destroy_pending_ = true;
}

bool Node::inside_destroyed_subtree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->destroy_pending_) return true;
    }
    return false;
}

void Node::set_scene_recursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->set_scene_recursive(scene);
}

// awake() runs even for a disabled component if the node is active; on an inactive node both hooks
// wait for propagate_activation.
void Node::attach_component(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.node_ = this;
    components_.push_back(std::move(c));
    engine_->register_component(ref);
    if (active_in_hierarchy()) {
        ref.awoken_ = true;
        engine_->guarded("awake", [&] { ref.awake(); });
        // awake() may itself have called set_enabled(false) and then set_enabled(true), which
        // already sent on_enable(); enable_notified_ stops a second one.
        if (ref.enabled_ && !ref.destroyed_ && !ref.enable_notified_ && active_in_hierarchy()) {
            ref.enable_notified_ = true;
            engine_->guarded("on_enable", [&] { ref.on_enable(); });
        }
    }
}

// Transform.
void Node::set_local_position(Vec3 p) {
    local_position_ = p;
    // Counts the call, not the difference: setting the same value raises it, while a parent's move
    // does not.
    ++transform_version_;
}
void Node::set_local_rotation(Quat r) {
    local_rotation_ = r;
    ++transform_version_;
}
void Node::set_local_scale(Vec3 s) {
    local_scale_ = s;
    ++transform_version_;
}

// Recomputed up to the root on each call, so the cost grows with the depth of the node.
Mat4 Node::local_to_world() const {
    const Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
    return parent_ ? parent_->local_to_world() * local : local;
}

// The parent's matrix is enough: a node's own rotation and scale do not move its origin.
Vec3 Node::position() const {
    return parent_ ? parent_->local_to_world().transform_point(local_position_) : local_position_;
}

Quat Node::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

Vec3 Node::lossy_scale() const {
    return parent_ ? scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

// With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0, 0).
void Node::set_position(Vec3 p) {
    set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

void Node::set_rotation(Quat r) {
    set_local_rotation(parent_ ? (parent_->rotation().inverse() * r).normalized() : r);
}

void Node::set_position_and_rotation(Vec3 p, Quat r) {
    set_position(p);
    set_rotation(r);
}

Vec3 Node::transform_point(Vec3 local) const {
    return local_to_world().transform_point(local);
}

Vec3 Node::inverse_transform_point(Vec3 world) const {
    return local_to_world().inverse().transform_point(world);
}

// Layers.
namespace {
std::array<std::string, 32>& layer_names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
// The table is the process's, and an engine on a worker thread (the editor's course check)
// names layers too.
std::mutex& layer_mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

// A lookup that also registers: the first unknown name gets 8, the next 9. Once the 24 slots from
// 8 up are taken, further new names share 0 with "Default".
int layer_from_name(std::string_view name) {
    if (name.empty()) return 0;  // would otherwise match the first unnamed layer
    const std::lock_guard lock(layer_mutex());
    auto& names = layer_names();
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) return i;
    }
    for (int i = 8; i < 32; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    return 0;
}

std::string layer_name(int layer) {
    if (layer < 0 || layer >= 32) return {};
    const std::lock_guard lock(layer_mutex());
    return layer_names()[layer];
}

}  // namespace eng
