#include "edit_scenario.h"

namespace game::test {
namespace {

using eng::Vec3;

class EditShell : public EditScenario {};

TEST_F(EditShell, FreshEditorHasOneElevatorAndLooksAlongZAtItsExit) {
    start_edit();
    ASSERT_EQ(edit().rail_command.size(), 1u);
    EXPECT_EQ(edit().rail_command[0]->type, RailCommand::RCT_ELEVATOR);
    EXPECT_EQ(edit().rail_command[0]->point, Vec3(5.0f, 0.0f, -3.0f));
    EXPECT_EQ(edit().edit_mode, Edit::EM_ADD);
    EXPECT_TRUE(toggle_on("ToggleModeAdd"));
    EXPECT_FALSE(toggle_on("ToggleModeEdit"));
    ASSERT_NE(edit().last_vertex, nullptr);
    const Vec3 exit = edit().last_vertex->point;
    EXPECT_TRUE(eng::approx_equal(edit().edit_cam_target->point, exit));
    EXPECT_TRUE(eng::approx_equal(camera().position(), exit - Vec3{0.0f, 0.0f, 10.0f}));
    EXPECT_TRUE(eng::approx_equal(camera().forward(), {0.0f, 0.0f, 1.0f}));
    // The open line has a list for the points that will be added to it.
    EXPECT_EQ(edit().rail_vertex_list.size(), 1u);
    EXPECT_TRUE(node("Button_add_menu")->active_self());
    // The arrow at the open end.
    EXPECT_EQ(node("CourseEditing")->child_count(), 1u);
}

}  // namespace
}  // namespace game::test
