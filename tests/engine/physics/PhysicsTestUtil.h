/*
 * Gives each physics test its own headless engine, scene and temporary directory, with helpers
 * that create nodes, balls and ground in that scene. A test sets up its nodes, calls run to
 * advance whole frames, then reads positions or world counters. The destructor clears pending
 * destroys, then the scene, the engine and the directory, in that order.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A headless engine with one scene to put nodes in.
class PhysicsTest : public testing::Test {
  protected:
    PhysicsTest()
        : dir_(make_dir()),
          engine_(std::make_unique<eng::Engine>(eng::EngineConfig::headless(dir_))),
          scene_(std::make_unique<eng::Scene>(*engine_, "test")) {}
    ~PhysicsTest() override {
        engine_->finish_pending_destroys();  // requests may point into the scene
        scene_.reset();
        engine_.reset();
        // With an error code remove_all does not throw on a failed removal, so leftover files
        // cannot end the test run from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    eng::Engine& engine() { return *engine_; }
    eng::PhysicsWorld& world() { return engine_->get<eng::PhysicsWorld>(); }
    eng::Node& node(const std::string& name, eng::Vec3 position = {}) {
        eng::Node& n = scene_->create_node(name);
        n.set_position(position);
        return n;
    }
    eng::Node* find(const std::string& name) { return scene_->find(name); }
    eng::Rigidbody& ball(const std::string& name, eng::Vec3 position, float radius = 0.125f) {
        eng::Node& n = node(name, position);
        n.add_component<eng::SphereCollider>(radius);
        return n.add_component<eng::Rigidbody>();
    }
    eng::Node& ground(float y = 0.0f) {
        // The box is 1 thick, so its centre goes half a unit down to put the top face at y.
        eng::Node& n = node("ground", {0, y - 0.5f, 0});
        n.add_component<eng::BoxCollider>(eng::Vec3{200, 1, 200});
        return n;
    }
    // Seconds of game time in 1/60 s frames.
    void run(float seconds) { engine_->run_frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  private:
    static std::filesystem::path make_dir() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at the same time, the counter separates
        // fixtures within one of them.
        auto d = std::filesystem::temp_directory_path() /
                 ("rollway_physics_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(d);
        return d;
    }
    // Members are initialized in this order: the engine needs the directory and the scene needs
    // the engine.
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Scene> scene_;
};
