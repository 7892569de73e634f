#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/construct/Constract.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/Edit.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game_scenario.h"

namespace game::test {

// The editor scene "Edit", headless, as the game registers it. The screen is the headless
// engine's; gestures are played through the scripted input (mouse, or one finger on the
// phone platform).
class EditScenario : public GameScenario {
  protected:
    explicit EditScenario(eng::Platform platform = eng::Platform::Desktop, int width = 1280,
                          int height = 720)
        : GameScenario(platform, width, height) {}

    // Loads "Edit"; its controller has started when this returns.
    void start_edit() {
        engine_.scenes().load("Edit");
        engine_.run_frames(2);
        ASSERT_NE(edit_or_null(), nullptr);
        ASSERT_EQ(edit().edit_mode != Edit::EM_NONE, true) << "the editor did not start";
    }

    Edit* edit_or_null() const {
        eng::Node* script = engine_.scenes().find("Script");
        return script ? script->get_component<Edit>() : nullptr;
    }
    Edit& edit() const { return *edit_or_null(); }
    Constract& builder() const { return *edit().rail_const; }
    eng::Node& camera() const { return *engine_.scenes().find("Main Camera"); }

    // Whether the panel's control of that name is shown (hidden ones cannot be found by name
    // in the scenes).
    bool shown(const std::string& name) const {
        eng::Node* n = CanvasEdit::search(name);
        return n && n->active_self();
    }
    bool toggle_on(const std::string& name) const {
        eng::Node* n = node(name);
        auto* t = n ? n->get_component<eng::Toggle>() : nullptr;
        return t && t->is_on();
    }
    float screen_width() const { return engine_.get<eng::Input>().screen_width(); }
    float screen_height() const { return engine_.get<eng::Input>().screen_height(); }
    // Where a world point shows on the screen through the main camera (pixels, bottom-left).
    eng::Vec3 on_screen(eng::Vec3 world) const {
        return camera().get_component<eng::Camera>()->world_to_screen(world);
    }

    // A finger (the mouse) pressed at `from`, moved to `to` over `move_frames` frames, held
    // there for `hold_frames` more, then lifted; played to the end.
    void gesture(eng::Vec3 from, eng::Vec3 to, int move_frames, int hold_frames = 0) {
        script().press(from.x, from.y);
        for (int i = 1; i <= move_frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(move_frames);
            const eng::Vec3 p = from + (to - from) * t;
            script().move(p.x, p.y);
        }
        script().wait(hold_frames);
        script().release(to.x, to.y);
        play_script();
        frames(1);
    }
    eng::Vec3 screen_centre() const {
        return {screen_width() * 0.5f, screen_height() * 0.5f, 0.0f};
    }

    // Closes the fresh course's only line into its elevator, so no line has an open end.
    void close_every_line() {
        auto entry = std::make_shared<RailVertex>(eng::Vec3{-3.0f, -5.0f, 0.0f},
                                                  eng::Vec3{0.05f, 0.0f, 0.0f});
        entry->type = RailVertex::RVT_ENTERTOELEVATOR;
        entry->bezier_r = {-0.05f, 0.0f, 0.0f};
        entry->degree = -1.0f;  // the entry takes its level from the point before
        edit().rail_vertex_list.at(0).push_back(entry);
        edit().edit_rend();
        ASSERT_EQ(edit().last_vertex, nullptr);
    }
};

}  // namespace game::test
