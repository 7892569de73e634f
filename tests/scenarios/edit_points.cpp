#include <cmath>

#include "edit_scenario.h"
#include "engine/platform/TextResources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/model/CourseScript.h"

// Point and elevator editing in the editor scene: the edit mode's markers, the tap that
// selects, the drags of the point and elevator editors, decide and cancel.

namespace game::test {
namespace {

using eng::Quat;
using eng::Vec3;

RailVertexPtr offset_point(Vec3 offset, Vec3 f, Vec3 r) {
    auto v = std::make_shared<RailVertex>();
    v->point = offset;
    v->bezier_f = f;
    v->bezier_r = r;
    v->up = {0, 1, 0};
    v->bankUpdate();
    return v;
}

bool same_vertex(const RailVertex& a, const RailVertex& b) {
    return a.type == b.type && a.point == b.point && a.bezier_f == b.bezier_f &&
           a.bezier_r == b.bezier_r && a.up == b.up && a.degree == b.degree && a.bank == b.bank;
}

class EditPoints : public EditScenario {
  protected:
    void load_map4() {
        Edit& e = edit();
        e.rail_command.clear();
        e.rail_vertex_list.clear();
        e.rail_cam.clear();
        read_course_script(engine_.text().get("map4"), e.rail_command, e.rail_vertex_list,
                           e.rail_cam);
        enter_edit_mode();
    }
    // The editor's course replaced by `commands` and `rails`, in the edit mode.
    void load(RailCommandList commands, RailVertexLists rails) {
        Edit& e = edit();
        e.rail_command = std::move(commands);
        e.rail_vertex_list = std::move(rails);
        enter_edit_mode();
    }
    void enter_edit_mode() {
        edit().edit_rend();
        edit().editmode_button(Edit::EM_EDIT);
        ASSERT_EQ(edit().edit_mode, Edit::EM_EDIT);
        ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
    }
    // One elevator at (5, 0, -3) turned 180 (its exit heads -x), and a rail of three
    // points going -x, 2 units apart, the last one 1 lower.
    void load_small_course() {
        load({RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f)},
             {{offset_point({-2, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
               offset_point({-2, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
               offset_point({-2, -1, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0})}});
    }
    Vec3 built(int i, int k) const { return builder().vertex_list[i][k]->point; }
    // The main camera at `at`, looking along `dir`.
    void look_from(Vec3 at, Vec3 dir) {
        camera().set_position_and_rotation(at, Quat::look_rotation(dir));
    }
    void tap_world(Vec3 world) {
        const Vec3 s = on_screen(world);
        edit().editselect_onTap({s.x, s.y, 0});
    }
    // A finger drag from where `from` shows on screen by (dx, dy) pixels.
    void drag_world(Vec3 from, float dx, float dy) {
        const Vec3 s = on_screen(from);
        script().drag(s.x, s.y, s.x + dx, s.y + dy, 40);
        play_script();
        frames(1);
    }
    // The small course, with point (0, 2) tapped from 8 in front: the point editor is open.
    void open_small_course_point() {
        start_edit();
        load_small_course();
        const Vec3 p = built(0, 2);
        look_from(p + Vec3{0, 0, -8}, {0, 0, 1});
        tap_world(p);
        ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_POINT);
    }
    // The small course's elevator tapped from 10 in front: the elevator editor is open.
    void open_small_course_elevator() {
        start_edit();
        load_small_course();
        look_from(kMarker + Vec3{0, 0, -10}, {0, 0, 1});
        tap_world(kMarker);
        ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_ELEVATOR);
    }
    // Where the small course's elevator marker is: half the shaft above its foot.
    static constexpr Vec3 kMarker{5, 5, -3};
    // A line closed into the elevator as the editor makes it (two points, then the entry),
    // with its built vertex k tapped from 6 in front: the point editor is open.
    void open_entry_course_point(int k) {
        start_edit();
        Edit& e = edit();
        e.rail_command = {RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f)};
        e.rail_vertex_list = {{offset_point({-2, -1, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
                               offset_point({-2, -3, 0}, {0.5f, 0, 0}, {-0.5f, 0, 0})}};
        e.edit_rend();
        const RailVertexPtr last = builder().vertex_list[0].back();
        RailVertexPtr entry = builder().elevator_enter(-1, 0.3f, *last);
        entry->point -= last->point;
        entry->bezier_f = -entry->bezier_r;
        e.rail_vertex_list[0].push_back(entry);
        enter_edit_mode();
        const Vec3 p = built(0, k);
        look_from(p + Vec3{0, 0, -6}, {0, 0, 1});
        tap_world(p);
        ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_POINT);
        ASSERT_EQ(edit().edit_point_pos_2, k);
    }
    void cancel_selection() {
        if (edit().edit_sub_mode == Edit::ESM_EDIT_POINT) edit().editpoint_cancel();
        if (edit().edit_sub_mode == Edit::ESM_EDIT_ELEVATOR) edit().editelevator_cancel();
    }
};

TEST_F(EditPoints, EditModeMarksEveryPointAndElevator) {
    start_edit();
    load_map4();
    frames(1);
    size_t points = 0;
    for (const RailVertexList& line : builder().vertex_list) points += line.size();
    ASSERT_EQ(builder().vertex_list.size(), 3u);  // the elevator's line and the splitter's two
    EXPECT_EQ(node("CourseEditing")->child_count(), points + 1);
    EXPECT_NE(node("Marker_Elevator_0"), nullptr);
    EXPECT_EQ(node("Marker_Elevator_1"), nullptr);
    EXPECT_NE(node("Marker_Point_2_0"), nullptr);
    EXPECT_EQ(node("Marker_Point_3_0"), nullptr);
    // Half the shaft's height above the elevator's foot.
    EXPECT_EQ(node("Marker_Elevator_0")->position(), Vec3(-18, 5, -8.5f));
    EXPECT_EQ(node("Marker_Point_0_2")->position(), built(0, 2));
    // Leaving the edit mode takes the markers away.
    edit().editmode_button(Edit::EM_CAMERA);
    frames(1);
    EXPECT_EQ(node("Marker_Point_0_2"), nullptr);
}

// Low on the right a tapped elevator or point would stand under its own panel: the view slides
// so that it shows beside the panel. The exit's panel has no bank, and no empty row for it.
TEST_F(EditPoints, ATappedObjectShowsBesideItsPanel) {
    start_edit();
    enter_edit_mode();
    const struct {
        const char* what;
        Vec3 at;
        const char* panel;
    } cases[] = {
        {"exit", builder().vertex_list.at(0).at(0)->point, "EditParamCanvas"},
        {"elevator", node("Marker_Elevator_0")->position(), "EditParamElevatorCanvas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Seen from 8 in front, 4 to its left and 2 above: low on the right of the screen.
        look_from(c.at + Vec3{-4.0f, 2.0f, -8.0f}, {0, 0, 1});
        tap_world(c.at);
        frames(3);
        eng::Node* panel = node(c.panel)->find_child("Panel");
        const eng::Rect r = eng::screen_rect_of(*panel);
        const Vec3 s = on_screen(c.at);
        EXPECT_LT(s.x, r.x);
        EXPECT_GT(s.x, 0.0f);
        EXPECT_GT(s.y, 0.0f);
        EXPECT_LT(s.y, screen_height());
        if (c.panel == std::string("EditParamCanvas")) {
            // The hint right under the title, where the bank would be.
            const eng::Rect title = eng::screen_rect_of(*panel->find_child("Title"));
            const eng::Rect hint = eng::screen_rect_of(*panel->find_child("Text_Hint"));
            EXPECT_LT(title.y - (hint.y + hint.height), screen_height() * 10.0f / 720.0f);
        }
        ASSERT_TRUE(click("Button_Cancel"));
        frames(2);
    }
}

TEST_F(EditPoints, TapPicksOnlyPointsWellInFrontOfTheCamera) {
    start_edit();
    load_small_course();
    const Vec3 p = built(0, 2);
    const struct {
        const char* name;
        float z;  // camera at p + (0, 0, z), looking along +z
        bool picked;
    } cases[] = {
        {"5 in front", -5.0f, true},    {"0.6 in front", -0.6f, true},
        {"0.5 in front", -0.5f, false}, {"0.3 in front", -0.3f, false},
        {"behind", 5.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        look_from(p + Vec3{0, 0, c.z}, {0, 0, 1});
        tap_world(p);
        if (c.picked) {
            EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_POINT);
            EXPECT_EQ(edit().edit_point_pos_1, 0);
            EXPECT_EQ(edit().edit_point_pos_2, 2);
        } else {
            EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
        }
        cancel_selection();
    }
}

TEST_F(EditPoints, TapPrefersElevatorsThenTheFirstPointMet) {
    start_edit();
    load_small_course();
    // Camera, elevator marker and point in a line: the point is in front of the marker.
    const Vec3 marker = kMarker;
    const Vec3 p = built(0, 1);
    look_from(p + eng::normalize(p - marker) * 4.0f, marker - p);
    tap_world(p);
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_ELEVATOR);
    ASSERT_NE(edit().addPoint, nullptr);
    EXPECT_EQ(edit().addPoint->index, 0);
    cancel_selection();

    // Two elevators and two rails in the same place: everything ties.
    RailVertexList rail = {offset_point({-2, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
                           offset_point({0, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0})};
    RailVertexList twin = {rail[0]->Clone(), rail[1]->Clone()};
    load({RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f),
          RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f)},
         {rail, twin});
    look_from(marker + Vec3{0, 0, -6}, {0, 0, 1});
    tap_world(marker);
    ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_ELEVATOR);
    EXPECT_EQ(edit().addPoint->index, 0);
    cancel_selection();
    // Vertex 2 sits on vertex 1, and line 1 on line 0: line 0, vertex 1 is taken.
    const Vec3 q = built(1, 2);
    look_from(q + Vec3{0, 0, -6}, {0, 0, 1});
    tap_world(q);
    ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_POINT);
    EXPECT_EQ(edit().edit_point_pos_1, 0);
    EXPECT_EQ(edit().edit_point_pos_2, 1);
}

TEST_F(EditPoints, CancelAfterMovingAPointItsHandlesAndBankRestoresIt) {
    open_small_course_point();
    const Vec3 stored_point = edit().rail_vertex_list[0][1]->point;
    const Vec3 p = built(0, 2);
    ASSERT_EQ(edit().edit_point_type, Edit::EPT_POINT);
    const RailVertex selected = *edit().addPoint;
    ASSERT_EQ(edit().addPoint, builder().vertex_list[0][2]);  // the built vertex itself

    drag_world(p, 60, 40);
    const Vec3 moved = edit().addPoint->point;
    EXPECT_GT(moved.y, p.y + 0.5f);
    EXPECT_EQ(builder().vertex_list[0][2]->point, moved);
    drag_world(edit().add_handle_pos, 0, 50);
    drag_world(edit().prev_handle_pos, -30, 0);
    edit().addPoint->degree = 30;
    edit().editpoint_target(edit().addPoint);
    EXPECT_FALSE(same_vertex(selected, *builder().vertex_list[0][2]));
    // The course data are untouched while the point is edited.
    EXPECT_EQ(edit().rail_vertex_list[0][1]->point, stored_point);

    edit().editpoint_cancel();
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
    EXPECT_TRUE(same_vertex(selected, *builder().vertex_list[0][2]));
    EXPECT_EQ(edit().rail_vertex_list[0][1]->point, stored_point);
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditPoints, ChangingTheModeCancelsAnOpenEditorAndClosesItsPanel) {
    open_small_course_point();
    frames(2);
    ASSERT_TRUE(engine_.scenes().is_loaded("EditParam"));
    const RailVertex selected = *edit().addPoint;
    drag_world(built(0, 2), 40, 40);
    edit().editmode_button(Edit::EM_CAMERA);
    frames(2);
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
    EXPECT_TRUE(same_vertex(selected, *builder().vertex_list[0][2]));
    EXPECT_FALSE(engine_.scenes().is_loaded("EditParam"));
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditPoints, DecideKeepsTheFollowingPointsWhereTheyWere) {
    open_small_course_point();
    const Vec3 after = built(0, 3);
    const Vec3 p = built(0, 2);
    drag_world(p, 0, 60);
    const Vec3 moved = edit().addPoint->point;
    edit().editpoint_decide();
    EXPECT_TRUE(edit().course_edit_flag);
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
    EXPECT_TRUE(eng::approx_equal(built(0, 2), moved));
    EXPECT_NEAR(eng::distance(built(0, 3), after), 0.0f, 1e-5f);
    // The markers are back, on the moved point.
    EXPECT_TRUE(eng::approx_equal(node("Marker_Point_0_2")->position(), moved));
}

TEST_F(EditPoints, DraggedPointsStayInsideTheEditingArea) {
    open_small_course_point();
    const Vec3 p = built(0, 2);
    // Far down and left: the point stops on the ground and at the area's edge.
    drag_world(p, -3000, -3000);
    const Vec3 q = edit().addPoint->point;
    EXPECT_EQ(q.x, Edit::editlimit_x_min);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_TRUE(std::isfinite(q.z));
}

TEST_F(EditPoints, ElevatorMovesOnTheGroundTurnsIn15DegreeStepsAndCancelsExactly) {
    open_small_course_elevator();
    const RailCommandPtr original = edit().rail_command[0];
    // Up and right: only the right part moves it, the foot stays on the ground.
    drag_world(kMarker, 80, 120);
    const RailCommand& live = *edit().rail_command[0];
    EXPECT_GT(live.point.x, 5.5f);
    EXPECT_EQ(live.point.y, 0.0f);
    EXPECT_EQ(edit().addPoint->point.y, 5.0f);
    // Far out: stops at the area's edge.
    drag_world(edit().addPoint->point, 4000, 0);
    EXPECT_EQ(edit().rail_command[0]->point.x, Edit::editlimit_x_max);
    // The direction knob, seen from above and dragged round: the turn snaps to 15 degrees.
    const Vec3 at = edit().addPoint->point;
    look_from(at + Vec3{0, 8, -6}, Vec3{0, -8, 6});
    drag_world(edit().add_handle_pos, -50, 70);
    const float turn = (*edit().rail_command[0]->param1)[0];
    EXPECT_EQ(std::fmod(turn, 15.0f), 0.0f);
    EXPECT_NE(turn, 180.0f);
    // The panel's slider follows the knob.
    frames(1);
    eng::Node* slider = node("Direction") ? node("Direction")->find_child("Slider") : nullptr;
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->get_component<eng::Slider>()->value(), turn / 15.0f);

    edit().editelevator_cancel();
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
    const RailCommand& back = *edit().rail_command[0];
    EXPECT_EQ(back.point, Vec3(5, 0, -3));
    EXPECT_EQ(*back.param1, std::vector<float>{180.0f});
    EXPECT_EQ(*back.param2, *original->param2);
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditPoints, ElevatorDecideMarksTheCourseChanged) {
    open_small_course_elevator();
    edit().addPoint->degree = 90;
    edit().editpoint_target(edit().addPoint);
    EXPECT_EQ((*edit().rail_command[0]->param1)[0], 90.0f);
    edit().editelevator_decide();
    EXPECT_TRUE(edit().course_edit_flag);
    EXPECT_EQ((*edit().rail_command[0]->param1)[0], 90.0f);
    EXPECT_NE(node("Marker_Elevator_0"), nullptr);
}

TEST_F(EditPoints, APointWithoutAPlaceInTheCourseListsIsNotWrittenElsewhere) {
    start_edit();
    // A splitter with nothing before it (only an imported file has one) leaves its two rails
    // out: the elevator's line is built from the third list.
    load({RailCommand::CreateSplitter(0.5f, 0.5f),
          RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f)},
         {{offset_point({-1, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0})},
          {},
          {offset_point({-2, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
           offset_point({-2, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0})}});
    const RailVertex stored = *edit().rail_vertex_list[0][0];
    const Vec3 p = built(0, 1);
    look_from(p + Vec3{0, 0, -6}, {0, 0, 1});
    tap_world(p);
    ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_POINT);
    edit().addPoint->point.y += 1.0f;
    edit().editpoint_decide();
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
    EXPECT_TRUE(same_vertex(stored, *edit().rail_vertex_list[0][0]));
    EXPECT_EQ(built(0, 1), p);
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditPoints, SliderValuesStayInRange) {
    open_small_course_point();
    RailVertexPtr v = edit().addPoint;
    v->degree = 500;
    edit().editpoint_target(v);
    EXPECT_EQ(edit().addPoint->degree, 90.0f);
    v = edit().addPoint;
    v->degree = NAN;
    edit().editpoint_target(v);
    EXPECT_EQ(edit().addPoint->degree, 0.0f) << "a bank that is not a number: the selected one";
    edit().editpoint_cancel();
}

TEST_F(EditPoints, MovingThePointBeforeAnEntryPlacesTheEntryAgain) {
    open_entry_course_point(2);
    edit().addPoint->point.y += 2.0f;
    edit().editpoint_decide();
    // The entry sits on the highest box level (0.25, 0.75, ...) at least 0.125 below the
    // point before it.
    const RailVertex& entry = *edit().rail_vertex_list[0][2];
    EXPECT_EQ(entry.type, RailVertex::RVT_ENTERTOELEVATOR);
    const float entry_y = built(0, 2).y + entry.point.y;
    EXPECT_NEAR(std::fmod(entry_y - 0.25f, 0.5f), 0.0f, 1e-4f);
    EXPECT_LE(entry_y, built(0, 2).y - 0.125f);
    EXPECT_GT(entry_y, built(0, 2).y - 0.7f);
    EXPECT_NEAR(entry.bezier_r.length(), 0.3f, 1e-4f);
}

TEST_F(EditPoints, AnEntryChangesOnlyTheLengthOfItsHandle) {
    open_entry_course_point(3);
    ASSERT_EQ(edit().edit_point_type, Edit::EPT_ENTER);
    const Vec3 e = built(0, 3);
    const Vec3 direction = eng::normalize(edit().addPoint->bezier_r);
    // The entry itself cannot be dragged, only its knob, and only along the handle.
    drag_world(e, 50, 50);
    EXPECT_EQ(built(0, 3), e);
    // The handle points out of the shaft, along -x: dragged back behind the entry it is as
    // short as a handle gets, dragged out it grows.
    drag_world(edit().prev_handle_pos, 80, 40);
    EXPECT_NEAR(edit().addPoint->bezier_r.length(), edit().edit_handle_min, 1e-6f);
    drag_world(edit().prev_handle_pos, -120, 40);
    const Vec3 r = edit().addPoint->bezier_r;
    EXPECT_GT(r.length(), 0.3f);
    EXPECT_TRUE(eng::approx_equal(eng::normalize(r), direction));
    edit().editpoint_decide();
    EXPECT_NEAR(edit().rail_vertex_list[0][2]->bezier_r.length(), r.length(), 1e-4f);
    EXPECT_EQ(edit().rail_vertex_list[0][2]->type, RailVertex::RVT_ENTERTOELEVATOR);
}

// Exits and entries: what each kind of point may change, and where decide writes it.
TEST_F(EditPoints, ExitsAndEntriesChangeOnlyTheirHandleLengths) {
    start_edit();
    load_map4();
    // The right exit of the splitter starts line 2.
    const Vec3 exit = built(2, 0);
    look_from(exit + Vec3{0, 2, -6}, Vec3{0, -2, 6});
    tap_world(exit);
    ASSERT_EQ(edit().edit_sub_mode, Edit::ESM_EDIT_POINT);
    ASSERT_EQ(edit().edit_point_pos_1, 2);
    ASSERT_EQ(edit().edit_point_type, Edit::EPT_EXIT);
    // Its panel offers no bank: an exit keeps its own.
    frames(2);
    ASSERT_NE(node("EditParamCanvas"), nullptr);
    EXPECT_EQ(node("Bank"), nullptr);
    const float bank = edit().addPoint->degree;
    edit().addPoint->degree = bank + 20;
    edit().editpoint_target(edit().addPoint);
    EXPECT_EQ(edit().addPoint->degree, bank);
    edit().addPoint->bezier_f = eng::normalize(edit().addPoint->bezier_f) * 3.0f;
    edit().editpoint_decide();
    EXPECT_FLOAT_EQ((*edit().rail_command[1]->param1)[1], 3.0f);
    EXPECT_FLOAT_EQ((*edit().rail_command[1]->param1)[0], 1.5f);
    EXPECT_FLOAT_EQ((*edit().rail_command[0]->param2)[0], 2.8567f);
}

}  // namespace
}  // namespace game::test
