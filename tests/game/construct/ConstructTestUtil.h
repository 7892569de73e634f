#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TempDir.h"
#include "engine/math/MathTestUtil.h"
#include "game/construct/Constract.h"
#include "game/model/CourseLists.h"
#include "game/model/RailCamera.h"
#include "game/model/RailCommand.h"
#include "game/model/RailVertex.h"
#include "game/scenes/course_templates.h"

namespace game::test {

// A point as the stored lists hold it: an offset with both handles, up (0, 1, 0).
inline RailVertexPtr offset_point(eng::Vec3 offset, eng::Vec3 forward, eng::Vec3 rear,
                                  float degree = 0.0f) {
    auto v = std::make_shared<RailVertex>();
    v->point = offset;
    v->bezier_f = forward;
    v->bezier_r = rear;
    v->up = eng::Vec3::up();
    v->degree = degree;
    v->bankUpdate();
    return v;
}

// The stored form of an elevator entry, as the course script writes it.
inline RailVertexPtr entry_point(float length) {
    auto v = std::make_shared<RailVertex>();
    v->type = RailVertex::RVT_ENTERTOELEVATOR;
    v->bezier_f = {0, 0, length};
    v->bezier_r = {0, 0, length};
    v->degree = -1.0f;
    return v;
}

// A headless scene with "Course" and "Script" holding a builder wired to the real
// templates, started.
class BuilderTest : public testing::Test {
  protected:
    BuilderTest() : engine_(eng::EngineConfig::headless(dir_.path())) {
        RailVertex::prev_bank = eng::Vec3::zero();
        engine_.scenes().register_scene("Build", [this](eng::Scene& scene) {
            templates_ =
                &scene.create_node("Templates").add_component<CourseTemplateStore>().templates;
            scene.create_node("Course");
            builder_ = &scene.create_node("Script").add_component<Constract>();
            templates_->wire(*builder_);
        });
        engine_.scenes().load("Build");
        engine_.run_frames(1);
    }

    eng::Node& course() { return *engine_.scenes().find("Course"); }
    // Children of "Course" with that node name.
    std::vector<eng::Node*> placed(const std::string& name) {
        std::vector<eng::Node*> out;
        for (const auto& c : course().children()) {
            if (c->name() == name) out.push_back(c.get());
        }
        return out;
    }
    RailVertexPtr build(RailCommandList& cmds, RailVertexLists& rails) {
        return builder_->buildTemporary(cmds, rails, cameras_);
    }

    eng::test::TempDir dir_;
    eng::Engine engine_;
    CourseTemplates* templates_ = nullptr;
    Constract* builder_ = nullptr;
    RailCameraList cameras_;
};

}  // namespace game::test
