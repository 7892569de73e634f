#pragma once

#include <string>

#include "edit_scenario.h"
#include "engine/math/MathTestUtil.h"
#include "engine/ui/Slider.h"

namespace game::test {

// The editor with the add mode's pieces: choosing them through "Button_add_menu" and the
// chooser, and working their panels by node name.
class EditPiecesScenario : public EditScenario {
  protected:
    using EditScenario::EditScenario;

    // Opens the chooser and picks `piece` ("Button_Curve", ...); its panel has started
    // when this returns.
    void choose(const char* piece) {
        ASSERT_TRUE(click("Button_add_menu"));
        frames(2);
        ASSERT_TRUE(engine_.scenes().is_loaded("EditAdd"));
        ASSERT_TRUE(click(piece)) << piece;
        frames(2);
    }
    void press(const char* button) {
        ASSERT_TRUE(click(button)) << button;
        frames(2);
    }
    bool loaded(const char* scene) const { return engine_.scenes().is_loaded(scene); }
    // Children of "CourseEditing" with that node name.
    int editing(const std::string& name) const {
        int n = 0;
        for (const auto& c : node("CourseEditing")->children()) n += c->name() == name;
        return n;
    }
    int course(const std::string& name) const {
        int n = 0;
        for (const auto& c : node("Course")->children()) n += c->name() == name;
        return n;
    }
    // The red preview tube is there (the arrow alone is not a preview).
    bool preview_shown() const { return editing("prefab_mesh_rail") > 0; }
    eng::Slider* slider(const std::string& path) const {
        for (const char* canvas :
             {"EditParamLineCanvas", "EditParamCurveCanvas", "EditParamLoopCanvas"}) {
            eng::Node* c = node(canvas);
            eng::Node* s = c ? c->find_child("Panel/" + path) : nullptr;
            if (s) return s->get_component<eng::Slider>();
        }
        return nullptr;
    }
    RailVertexList& line(size_t i) { return edit().rail_vertex_list.at(i); }
    // The fresh course's elevator, or the second point of its line, tapped in the edit mode:
    // its panel has started when this returns.
    void open_elevator_editor() {
        press("ToggleModeEdit");
        const eng::Vec3 s = on_screen(builder().DrawEditingSphereElevatorList().at(0)->point);
        edit().editselect_onTap({s.x, s.y, 0.0f});
        frames(2);
    }
    void open_point_editor() {
        press("ToggleModeEdit");
        const eng::Vec3 s = on_screen(builder().vertex_list.at(0).at(1)->point);
        edit().editselect_onTap({s.x, s.y, 0.0f});
        frames(2);
    }
    // Adds a straight line of the default length and decides it.
    void add_line() {
        choose("Button_Line");
        press("Button_Decide");
    }
};

}  // namespace game::test
