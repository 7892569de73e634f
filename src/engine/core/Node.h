#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

class Engine;
class Scene;

// A node of the scene graph: owns its children and its components.
class Node {
  public:
    Node(Engine& engine, Scene* scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    void set_layer(std::string_view layer_name);
    // Sets the layer of this node and its whole subtree.
    void set_layer_recursive(int layer);

    // Own flag; a node is active in the hierarchy when it and all its parents are.
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Node& child(size_t i) const { return *children_[i]; }

    Node& create_child(std::string name);
    // Moves `child` (owned elsewhere in the graph) under this node, keeping its world pose.
    // Moving a node below its own descendant is refused and logged.
    void adopt(Node& child, bool keep_world_pose = true);
    // Direct child by name, inactive ones included; "a/b" walks down the path.
    Node* find_child(std::string_view path) const;
    // Any descendant by name, depth first, inactive ones included.
    Node* find_descendant(std::string_view name) const;
    // Takes the children out of this node now and hands them to the engine to destroy at
    // the end of the frame; afterwards the node has no children.
    void detach_children();
    // The same for the children `leaves` says yes to; the others stay, in their order.
    void detach_children_if(const std::function<bool(const Node&)>& leaves);
    bool is_destroy_pending() const { return destroy_pending_; }

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach_component(std::move(owned));
        return ref;
    }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // First component of type T on this node or any descendant (inactive ones included).
    template <class T>
    T* get_component_in_children() const {
        if (auto* t = get_component<T>()) return t;
        for (const auto& ch : children_) {
            if (auto* t = ch->get_component_in_children<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& ch : children_) ch->get_components_in_children(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Transform. Local values are relative to the parent.
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat r);
    void set_local_scale(Vec3 s);
    void set_local_euler(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat r);
    void set_position_and_rotation(Vec3 p, Quat r);
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Mat4 local_to_world() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    // Increases whenever this node's own local transform is set; physics uses it to tell
    // a move by code from its own updates.
    unsigned transform_version() const { return transform_version_; }

  private:
    friend class Engine;
    friend class Scene;
    void attach_component(std::unique_ptr<Component> c);
    void propagate_activation(bool becoming_active);
    void mark_destroy_pending();
    // This node or one above it waits to be destroyed at the end of the frame.
    bool inside_destroyed_subtree() const;
    void set_scene_recursive(Scene* scene);
    void hand_over_doomed(std::vector<std::unique_ptr<Node>> leaving);

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroy_pending_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_ = Vec3::one();
    unsigned transform_version_ = 0;
};

// Layer numbers by name. "Default" is 0; new names get the next free number (up to 31).
int layer_from_name(std::string_view name);
std::string layer_name(int layer);

}  // namespace eng
