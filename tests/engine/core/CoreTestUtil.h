#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/core/Template.h"

namespace eng::test {

// What the probes saw, as "id.hook" strings in call order.
using Journal = std::vector<std::string>;

// Records every hook; tests hang extra behaviour on the `when_*` functions.
class Probe : public Component {
  public:
    Probe(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}

    std::function<void(Probe&)> when_awake, when_enable, when_start, when_update, when_disable,
        when_destroy;

    void awake() override { hook("awake", when_awake); }
    void on_enable() override { hook("on_enable", when_enable); }
    void start() override { hook("start", when_start); }
    void update() override { hook("update", when_update); }
    void on_disable() override { hook("on_disable", when_disable); }
    void on_destroy() override { hook("on_destroy", when_destroy); }

    const std::string& id() const { return id_; }

  private:
    void hook(const char* name, const std::function<void(Probe&)>& extra) {
        journal_.push_back(id_ + "." + name);
        if (extra) extra(*this);
    }
    Journal& journal_;
    std::string id_;
};

// A headless engine with one loaded, empty scene "Test" to hang nodes on.
class EngineTest : public testing::Test {
  public:
    EngineTest() : engine_(EngineConfig::headless(dir_.path() / "data")) {
        engine_.scenes().register_scene("Test", [](Scene&) {});
        engine_.scenes().load("Test");
        engine_.run_frames(1);
    }

    Scene& scene() { return *engine_.scenes().scene("Test"); }
    Node& make_node(const std::string& name) { return scene().create_node(name); }
    Probe& probe(Node& node, const std::string& id) {
        return node.add_component<Probe>(journal_, id);
    }
    // The journal so far, emptied.
    Journal take() { return std::exchange(journal_, {}); }

    TempDir dir_;
    Journal journal_;  // before the engine: its shutdown still writes here
    Engine engine_;
};

}  // namespace eng::test
