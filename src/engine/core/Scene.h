#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace eng {

class Engine;

// A loaded scene: a hidden root whose children are the scene's top-level nodes.
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    Node& root() { return *root_; }
    const Node& root() const { return *root_; }
    Node& create_node(std::string name) { return root_->create_child(std::move(name)); }
    // First active node of that name in this scene, depth first.
    Node* find(std::string_view name) const;

  private:
    std::string name_;
    std::unique_ptr<Node> root_;
};

// Reports on a scene being loaded in the background.
struct AsyncLoad {
    std::string scene_name;
    bool allow_scene_activation = true;
    bool built = false;  // the scene stands, held back until activation is allowed
    bool is_done = false;
    float progress() const { return is_done ? 1.0f : (built ? 0.9f : 0.0f); }
};

using SceneBuilder = std::function<void(Scene& scene)>;

// Scene loading. Every change takes effect at the end of the frame.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    void register_scene(const std::string& name, SceneBuilder builder);
    bool is_registered(std::string_view name) const;

    // Replaces all loaded scenes. An unknown name is logged and changes nothing.
    void load(const std::string& name);
    void load_additive(const std::string& name);
    // Builds the scene inactive; once `allow_scene_activation` is true it replaces the
    // others.
    std::shared_ptr<AsyncLoad> load_background(const std::string& name);
    // Unloading a scene that is not loaded does nothing. When the active scene goes, the
    // first remaining one becomes active.
    void unload(const std::string& name);

    const std::string& active_scene_name() const { return active_name_; }
    bool is_loaded(std::string_view name) const;
    Scene* scene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }

    // First active node of that name across all loaded scenes.
    Node* find(std::string_view name) const;

    // Runs the pending loads and unloads; the engine calls it at the end of every frame.
    void apply_pending();
    void unload_all_now();

  private:
    enum class Op { Load, Additive, Unload };
    struct Pending {
        Op op;
        std::string name;
    };
    std::unique_ptr<Scene> build(const std::string& name, bool start_active);
    void destroy_scene(std::unique_ptr<Scene> scene);

    Engine& engine_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    struct Background {
        std::shared_ptr<AsyncLoad> handle;
        std::unique_ptr<Scene> scene;
    };
    std::vector<Background> background_;
    std::string active_name_;
};

}  // namespace eng
