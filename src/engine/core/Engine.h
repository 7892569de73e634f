#pragma once

#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Background.h"
#include "engine/core/MessageBus.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace eng {

class Clock;
class Preferences;
class TextResources;
class Component;

enum class Platform { Desktop, Android };
// Interstitials on a desktop: none (every load fails at once) or a placeholder card.
enum class AdsMode { None, Demo };

struct EngineConfig {
    std::filesystem::path data_dir;  // empty: the default persistent data folder
    bool is_headless = false;        // null renderer, null audio, scripted input and host
    int window_width = 1280;
    int window_height = 720;
    bool fullscreen = false;
    bool vsync = true;
    Platform platform = Platform::Desktop;
    std::filesystem::path exchange_dir;  // empty: ~/Documents/Rollway
    AdsMode ads = AdsMode::None;
    bool echo_log = true;

    // Null renderer and audio, scripted input, host and ads; a manual clock that advances
    // with the frames, so runs are deterministic.
    static EngineConfig headless(std::filesystem::path data_dir) {
        EngineConfig c;
        c.data_dir = std::move(data_dir);
        c.is_headless = true;
        c.echo_log = false;
        return c;
    }
};

// Owns every service and runs the frame:
// begin_frame of subsystems (input, pointer events) -> advance (fixed physics steps,
// trigger entries) -> start() of new components, then update() of every active one in
// creation order -> end of frame (destroys, scene changes) -> render -> end_frame.
class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    // Jobs away from the frame (one per frame where the platform has no threads); their
    // `done`s are delivered at the start of a frame.
    Background& background() { return background_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    MessageBus& messages() { return messages_; }
    const MessageBus& messages() const { return messages_; }
    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    void set_clock(std::unique_ptr<Clock> clock);
    Preferences& prefs() { return *prefs_; }
    const Preferences& prefs() const { return *prefs_; }
    TextResources& text() { return *text_; }
    const TextResources& text() const { return *text_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    Platform platform() const { return config_.platform; }

    // Services from the other engine modules, by type.
    template <class T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& get() const {
        T* t = find<T>();
        if (!t) throw std::logic_error(std::string("engine service missing: ") + typeid(T).name());
        return *t;
    }
    // Registers `service` under type T (and as a frame subsystem if it is one).
    template <class T>
    T& add(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = &ref;
        owned_.push_back(Owned{std::move(service)});
        if constexpr (std::is_base_of_v<Subsystem, T>) subsystems_.push_back(&ref);
        return ref;
    }
    // Registers an extra type key for a service already added (an interface it implements).
    template <class Interface, class T>
    void alias(T& service) {
        services_[std::type_index(typeid(Interface))] = static_cast<Interface*>(&service);
    }

    // One frame of `delta` seconds of real time.
    void frame(float delta);
    // `n` frames at a fixed 1/60 s; deterministic from run to run.
    void run_frames(int n);
    static constexpr float kFixedFrame = 1.0f / 60.0f;  // seconds
    // Runs frames until quit() (or the window closes); `frame_time` of 0 uses real time.
    void run(float frame_time = 0.0f);
    void quit() { quit_requested_ = true; }
    // Takes a quit request back (where the app cannot close itself and goes on elsewhere).
    void cancel_quit() { quit_requested_ = false; }
    bool quit_requested() const { return quit_requested_; }
    // Writes pending settings now. Called on every way out of the game (the destructor)
    // and whenever the app goes to the background, where a phone may end it unasked.
    void save_settings();
    // What the player must be told once the first scene is up (a data folder that cannot
    // be written, a damaged settings file), in words for the player. Also logged.
    const std::vector<std::string>& startup_notices() const { return startup_notices_; }

    // Destroys the node (and its subtree) at the end of the frame.
    void destroy(Node& node);
    void destroy(Component& component);

    // Runs `fn` with the engine's exception guard: a throw is logged as an error. Memory
    // that ran out is not a handler's fault to go on from: it goes to the caller of frame().
    template <class Fn>
    void guarded(const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            log_.error(std::string(what) + ": " + e.what());
        } catch (...) {
            log_.error(std::string(what) + ": unknown exception");
        }
    }

    // Component bookkeeping, used by Node.
    void register_component(Component& c);
    void unregister_component(Component& c);
    void finish_pending_destroys();
    // Takes ownership of a node that left the graph; destroyed at the end of the frame.
    void adopt_doomed(std::unique_ptr<Node> node);
    // Sends on_disable and on_destroy through a subtree that is about to be deleted.
    void dispose_subtree(Node& node);
    // Drops destroy requests for nodes below `root`, which is about to be deleted whole.
    void forget_destroy_requests_under(const Node& root);
    size_t live_component_count() const { return live_components_; }

  private:
    struct OwnedBase {
        virtual ~OwnedBase() = default;
    };
    template <class T>
    struct OwnedT : OwnedBase {
        explicit OwnedT(std::unique_ptr<T> p) : ptr(std::move(p)) {}
        std::unique_ptr<T> ptr;
    };
    struct Owned {
        template <class T>
        explicit Owned(std::unique_ptr<T> p) : holder(std::make_unique<OwnedT<T>>(std::move(p))) {}
        std::unique_ptr<OwnedBase> holder;
    };
    void run_component_updates();
    void add_startup_notice(std::string text);
    // Sends on_destroy (to a component that woke) once and takes it off the update list.
    void notify_destroyed(Component& c);

    EngineConfig config_;
    Log log_;
    Background background_{&log_};  // after the log it reports to; its queue outlives the scenes
    Time time_;
    MessageBus messages_;
    std::filesystem::path data_dir_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<TextResources> text_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<Owned> owned_;  // destroyed in reverse order of addition
    std::vector<Subsystem*> subsystems_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t live_components_ = 0;
    std::vector<std::unique_ptr<Node>> doomed_;
    std::vector<Node*> destroy_requests_;
    std::vector<Component*> component_destroy_requests_;
    bool quit_requested_ = false;
    std::vector<std::string> startup_notices_;
    SceneManager scenes_;  // last: scenes go before the services they use
};

// Installs the services of the engine modules (window, renderer, physics, audio, input,
// UI, host bridge, ads) chosen by the configuration. Defined in engine/Services.cpp.
void install_services(Engine& engine);

}  // namespace eng
