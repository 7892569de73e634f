#include <cmath>
#include <limits>

#include "edit_pieces_scenario.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/construct/ElevatorGeometry.h"
#include "game/construct/PieceGeometry.h"
#include "game/ui/CanvasDialog.h"

namespace game::test {
namespace {

using eng::Vec3;

class EditPieces : public EditPiecesScenario {};

// Every piece shows its red preview while its panel is open; Cancel takes it away and leaves
// the course as it was, Decide writes it.
TEST_F(EditPieces, EachPiecePreviewsWhileItsPanelIsOpen) {
    start_edit();
    add_line();  // a splitter needs a vertex of the line's own
    const struct {
        const char* button;
        const char* scene;
        size_t added;  // vertices a decide adds to the line
    } cases[] = {
        {"Button_Line", "EditParamLine", 1},
        {"Button_Curve", "EditParamCurve", 4},  // runway, two arc vertices, runway
        {"Button_Loop", "EditParamLoop", 2},
        {"Button_Splitter", "EditParamSplitter", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const size_t before = line(0).size();
        choose(c.button);
        EXPECT_FALSE(loaded("EditAdd"));
        EXPECT_TRUE(loaded(c.scene));
        EXPECT_TRUE(preview_shown() || editing("switcher2") == 1);
        EXPECT_EQ(before, line(0).size());
        press("Button_Cancel");
        EXPECT_FALSE(loaded(c.scene));
        EXPECT_FALSE(preview_shown());
        EXPECT_EQ(0, editing("switcher2"));
        EXPECT_EQ(1, editing("dbgline"));  // the arrow at the open end again
        EXPECT_EQ(before, line(0).size());
        if (c.added == 0) continue;
        choose(c.button);
        edit().course_edit_flag = false;
        press("Button_Decide");
        EXPECT_FALSE(loaded(c.scene));
        EXPECT_FALSE(preview_shown());
        EXPECT_EQ(before + c.added, line(0).size());
        EXPECT_TRUE(edit().course_edit_flag);
        // The camera follows the open end.
        EXPECT_TRUE(VecNear(edit().last_vertex->point, edit().edit_cam_target->point));
    }
}

// A curve decided on the elevator's exit: the course gets the generated vertices, made
// relative, and the exit's new handle length goes into the elevator command.
TEST_F(EditPieces, CurveOnTheElevatorExitWritesTheGeneratedPiece) {
    start_edit();
    edit().Edit_add_curve_runway_pre(0);
    edit().Edit_add_curve_bank(20);
    edit().Edit_add_curve_offset(1);
    const RailVertexPtr exit = edit().last_vertex->Clone();
    const pieces::Piece expected = pieces::curve(*exit, 1, 180, 20, 1, 0, 1);
    choose("Button_Curve");
    press("Button_Decide");
    ASSERT_EQ(expected.recorded.size() - 1, line(0).size());
    for (size_t j = 1; j < expected.recorded.size(); ++j) {
        const RailVertex& want = *expected.recorded[j];
        const RailVertex& got = *line(0)[j - 1];
        EXPECT_TRUE(VecNear(want.point - expected.recorded[j - 1]->point, got.point)) << j;
        EXPECT_TRUE(VecNear(want.bezier_f, got.bezier_f)) << j;
        EXPECT_TRUE(VecNear(want.bezier_r, got.bezier_r)) << j;
        EXPECT_EQ(want.degree, got.degree) << j;
    }
    const RailCommand& elevator = *edit().rail_command[0];
    EXPECT_NEAR(expected.recorded[0]->bezier_f.length(), (*elevator.param2)[0], 1e-6f);
    // A quarter circle's handle of radius 1, a little longer for the climb.
    EXPECT_NEAR(0.5523f, (*elevator.param2)[0], 1e-3f);
    // The rebuilt course continues at the generated end.
    EXPECT_TRUE(VecNear(expected.recorded.back()->point, edit().last_vertex->point, 1e-4f));
}

// Each slider change draws the preview afresh: only the newest is there, the course itself
// is not touched, and the open end takes the curve's handle.
TEST_F(EditPieces, APreviewReplacesTheOneBefore) {
    start_edit();
    const size_t course_before = node("Course")->child_count();
    choose("Button_Curve");
    const size_t first = node("CourseEditing")->child_count();
    const RailVertexList recorded = builder().add_vertex;
    slider("Radius/Slider")->set_value(29);  // radius 3
    EXPECT_EQ(3.0f, edit().Edit_add_curve_radius());
    EXPECT_NE(recorded, builder().add_vertex);
    EXPECT_NEAR(first, node("CourseEditing")->child_count(), first / 2);
    EXPECT_EQ(course_before, node("Course")->child_count());
    EXPECT_EQ(builder().add_vertex[0]->bezier_f, edit().last_vertex->bezier_f);
    EXPECT_TRUE(line(0).empty());
    press("Button_Cancel");
    EXPECT_EQ(course_before, node("Course")->child_count());
}

TEST_F(EditPieces, CurvePanelCarriesTheSignOfTheTurnInItsToggle) {
    start_edit();
    edit().Edit_add_curve_degree(-90);
    choose("Button_Curve");
    auto* reverse = node("ToggleReverse")->get_component<eng::Toggle>();
    EXPECT_TRUE(reverse->is_on());
    EXPECT_EQ(90.0f / 5.0f, slider("Degree/Slider")->value());
    EXPECT_EQ(-90.0f, edit().Edit_add_curve_degree());  // opening changed nothing
    slider("Degree/Slider")->set_value(120.0f / 5.0f);
    EXPECT_EQ(-120.0f, edit().Edit_add_curve_degree());
    reverse->set_is_on(false);
    EXPECT_EQ(120.0f, edit().Edit_add_curve_degree());
    press("Button_Cancel");

    // A turn of 0 is not reversed; the values stay for the next curve.
    edit().Edit_add_curve_degree(0);
    choose("Button_Curve");
    EXPECT_FALSE(node("ToggleReverse")->get_component<eng::Toggle>()->is_on());
    slider("Radius/Slider")->set_value(13);
    EXPECT_EQ(1.4f, edit().Edit_add_curve_radius());
    EXPECT_EQ("1.4", node("Radius")->find_child("Text_Value")->get_component<eng::Text>()->text());
    press("Button_Cancel");
    choose("Button_Curve");
    EXPECT_EQ(13.0f, slider("Radius/Slider")->value());
    press("Button_Cancel");

    // A reversed turn brought to 0 opens as 0, not "-0".
    edit().Edit_add_curve_degree(-90);
    choose("Button_Curve");
    slider("Degree/Slider")->set_value(0);
    press("Button_Cancel");
    choose("Button_Curve");
    EXPECT_EQ("0", node("Degree")->find_child("Text_Value")->get_component<eng::Text>()->text());
}

// With a climb, every curve preview writes its handle into the open end. Each one starts from
// the end as the panel found it: many presses give the piece one update gives, and a cancel
// leaves nothing behind for the next piece.
TEST_F(EditPieces, CurvePreviewsStartFromTheOpenEndThePanelFound) {
    start_edit();
    const RailVertexPtr exit = edit().last_vertex->Clone();
    const float exit_handle = (*edit().rail_command[0]->param2)[0];
    choose("Button_Curve");
    slider("RunwayPre/Slider")->set_value(0);
    slider("Bank/Slider")->set_value(20);
    slider("Offset/Slider")->set_value(60);  // a climb of 1
    auto press_in = [this](const char* group, const char* button, int times) {
        auto* b = node(group)->find_child(button)->get_component<eng::Button>();
        for (int i = 0; i < times; ++i) b->click();
    };
    press_in("Offset", "Button_Plus", 15);
    press_in("Offset", "Button_Minus", 15);
    ASSERT_EQ(1.0f, edit().Edit_add_curve_offset());
    const pieces::Piece once = pieces::curve(*exit, 1, 180, 20, 1, 0, 1);
    EXPECT_TRUE(VecNear(once.start_handle, builder().add_vertex[0]->bezier_f, 1e-6f));
    EXPECT_TRUE(VecNear(once.start_handle, edit().last_vertex->bezier_f, 1e-6f));

    press("Button_Cancel");
    EXPECT_EQ(exit->bezier_f, edit().last_vertex->bezier_f);
    add_line();
    EXPECT_EQ(exit_handle, (*edit().rail_command[0]->param2)[0]);
    const Vec3 ahead = exit->point + eng::normalize(exit->bezier_f) * 5.0f;
    EXPECT_NEAR(ahead.y, edit().last_vertex->point.y, 1e-4f);
}

// Seen from the front a curve is a flat line: it is shaped from above, beside its panel, and
// the player's view comes back with Cancel (exactly) or Decide (at the new open end).
TEST_F(EditPieces, ACurveIsShapedFromAboveAndTheViewComesBack) {
    start_edit();
    const Vec3 at = camera().position();
    const eng::Quat turned = camera().rotation();
    choose("Button_Curve");
    frames(2);
    EXPECT_TRUE(eng::approx_equal(camera().forward(), {0, -1, 0}));
    const eng::Rect panel = eng::screen_rect_of(*node("EditParamCurveCanvas")->find_child("Panel"));
    for (const RailVertexPtr& v : builder().add_vertex) {
        const Vec3 s = on_screen(v->point);
        EXPECT_LT(s.x, panel.x) << v->point.x << " " << v->point.z;
    }
    press("Button_Cancel");
    EXPECT_EQ(at, camera().position());
    EXPECT_EQ(turned, camera().rotation());

    choose("Button_Curve");
    press("Button_Decide");
    EXPECT_EQ(Edit::CD_XY, edit().edit_cam_dir_type);
    EXPECT_TRUE(eng::approx_equal(camera().forward(), {0, 0, 1}));
    EXPECT_TRUE(VecNear(edit().last_vertex->point, edit().edit_cam_target->point));
}

TEST_F(EditPieces, LineBankFromItsPanel) {
    start_edit();
    choose("Button_Line");
    EXPECT_EQ(90.0f, slider("Bank/Slider")->value());  // -90 .. 90: a level point at 90
    slider("Bank/Slider")->set_value(120);
    ASSERT_TRUE(edit().addPoint);
    EXPECT_EQ(30.0f, edit().addPoint->degree);
    RailVertex level = *edit().addPoint;
    level.degree = 0;
    level.bankUpdate();
    EXPECT_FALSE(VecNear(level.bank, edit().addPoint->bank));  // recomputed for the roll
    EXPECT_TRUE(preview_shown());
    press("Button_Decide");
    EXPECT_EQ(30.0f, line(0).back()->degree);
}

TEST_F(EditPieces, SplitterPreviewStandsWhereTheCourseGetsIt) {
    start_edit();
    add_line();
    choose("Button_Splitter");
    eng::Node* preview = node("CourseEditing")->find_child("switcher2");
    ASSERT_TRUE(preview);
    const Vec3 at = preview->position();
    const eng::Quat turn = preview->rotation();
    press("Button_Decide");
    eng::Node* placed = node("Course")->find_child("switcher2");
    ASSERT_TRUE(placed);
    EXPECT_TRUE(VecNear(placed->position(), at));
    EXPECT_TRUE(SameRotation(placed->rotation(), turn));
}

TEST_F(EditPieces, LoopRadiusPlusStopsAtItsEnd) {
    start_edit();
    const struct { float radius, after; } cases[] = {{5.0f, 5.0f}, {4.9f, 5.0f}};
    for (const auto& c : cases) {
        edit().Edit_add_loop_radius(c.radius);
        choose("Button_Loop");
        const RailVertexList before = builder().add_vertex;
        node("Radius")->find_child("Button_Plus")->get_component<eng::Button>()->click();
        frames(1);
        EXPECT_EQ(c.after, edit().Edit_add_loop_radius()) << c.radius;
        // The preview was drawn again for the new radius, or not touched at all.
        EXPECT_EQ(c.radius == c.after, builder().add_vertex == before) << c.radius;
        press("Button_Cancel");
    }
}

TEST_F(EditPieces, DeleteRemovesTheLastPieceAndALoopInOneStep) {
    start_edit();
    press("Button_add_delete");  // a fresh course: the first elevator stays
    EXPECT_EQ(1u, edit().rail_command.size());
    EXPECT_TRUE(line(0).empty());
    add_line();
    choose("Button_Loop");
    press("Button_Decide");
    ASSERT_EQ(3u, line(0).size());
    edit().course_edit_flag = false;
    press("Button_add_delete");
    EXPECT_EQ(1u, line(0).size());
    EXPECT_FALSE(edit().course_edit_flag);
    press("Button_add_delete");
    EXPECT_TRUE(line(0).empty());
    EXPECT_TRUE(VecNear(builder().vertex_list[0][0]->point, edit().last_vertex->point));
}

// A splitter, its left exit closed into the elevator, then deleted step by step; then both
// exits closed, which leaves no open end.
TEST_F(EditPieces, SplitterExitsCloseAndDeleteBack) {
    start_edit();
    choose("Button_Splitter");  // on the exit itself: nothing but a word why
    EXPECT_FALSE(loaded("EditParamSplitter"));
    EXPECT_TRUE(loaded("Dialog"));
    EXPECT_NE(std::string::npos, CanvasDialog::static_message.find("splitter cannot go here"));
    press("Button_Yes");
    EXPECT_FALSE(loaded("Dialog"));
    EXPECT_EQ(1u, edit().rail_command.size());
    add_line();
    choose("Button_Splitter");
    press("Button_Decide");
    // The splitter's panel names the active scene as it closes.
    EXPECT_TRUE(engine_.log().contains(eng::LogLevel::Warning, "currentScene:Edit"));
    ASSERT_EQ(2u, edit().rail_command.size());
    EXPECT_EQ(RailVertex::RVT_END, line(0).back()->type);
    EXPECT_EQ(1, builder().rail_current_line);  // the left exit
    EXPECT_EQ(1, course("switcher2"));

    // Not on the left exit while the right one is still to come: the course would stand
    // it at the end of the line built last.
    add_line();
    choose("Button_Splitter");
    EXPECT_FALSE(loaded("EditParamSplitter"));
    EXPECT_TRUE(loaded("Dialog"));
    press("Button_Yes");
    EXPECT_EQ(2u, edit().rail_command.size());
    press("Button_add_delete");
    ASSERT_TRUE(line(1).empty());

    // Closing the left exit: its exit handle goes into the splitter.
    choose("Button_ToElevator");
    edit().last_vertex->bezier_f = eng::normalize(edit().last_vertex->bezier_f) * 0.3f;
    press("Button_Decide");
    EXPECT_NEAR(0.3f, (*edit().rail_command[1]->param1)[0], 1e-6f);
    EXPECT_EQ(3u, edit().rail_vertex_list.size());
    EXPECT_EQ(2, builder().rail_current_line);
    EXPECT_EQ(Edit::EM_ADD, edit().edit_mode);

    const struct {
        size_t commands, lists;
        int current;
    } steps[] = {{2, 2, 1}, {1, 1, 0}, {1, 1, 0}};
    for (const auto& s : steps) {
        press("Button_add_delete");
        EXPECT_EQ(s.commands, edit().rail_command.size());
        EXPECT_EQ(s.lists, edit().rail_vertex_list.size());
        EXPECT_EQ(s.current, builder().rail_current_line);
    }
    EXPECT_TRUE(line(0).empty());

    add_line();
    choose("Button_Splitter");
    press("Button_Decide");
    for (int exit = 0; exit < 2; ++exit) {
        choose("Button_ToElevator");
        press("Button_Decide");
    }
    EXPECT_EQ(3u, edit().rail_vertex_list.size());
    EXPECT_EQ(nullptr, edit().last_vertex);
    EXPECT_EQ(Edit::EM_EDIT, edit().edit_mode);
    EXPECT_TRUE(toggle_on("ToggleModeEdit"));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(RailVertex::RVT_ENTERTOELEVATOR, line(i).back()->type) << i;
    }
    EXPECT_FALSE(node("Button_add_delete"));
    edit().onAddDelete();  // no open end: nothing
    EXPECT_EQ(3u, edit().rail_vertex_list.size());
}

// On the right exit, the course's last line, a second splitter stands where the line ends,
// and deleting takes it away again with the line it sat on left open.
TEST_F(EditPieces, SplitterOnTheRightExit) {
    start_edit();
    add_line();
    choose("Button_Splitter");
    press("Button_Decide");
    choose("Button_ToElevator");
    press("Button_Decide");
    add_line();  // on the right exit, line 2
    const Vec3 end = builder().vertex_list[2].back()->point;
    choose("Button_Splitter");
    ASSERT_TRUE(loaded("EditParamSplitter"));
    press("Button_Decide");
    ASSERT_EQ(3u, edit().rail_command.size());
    EXPECT_EQ(3, builder().rail_current_line);
    const Vec3 expected =
        elevator_geometry::splitter_pose(*builder().vertex_list[2].back()).position;
    int at_end = 0;
    for (const auto& c : node("Course")->children()) {
        at_end += c->name() == "switcher2" && eng::approx_equal(c->position(), expected);
    }
    EXPECT_EQ(1, at_end);
    EXPECT_LT(eng::distance(end, expected), 1.0f);
    press("Button_add_delete");
    EXPECT_EQ(2u, edit().rail_command.size());
    EXPECT_EQ(RailVertex::RVT_POINT, line(2).back()->type);
    EXPECT_EQ(2, builder().rail_current_line);
}

TEST_F(EditPieces, ElevatorEntryClosesTheLineAndTheEditorDropsToEditMode) {
    start_edit();
    add_line();
    choose("Button_ToElevator");
    ASSERT_TRUE(edit().addPoint);
    // The entry's point is fixed: its marker is the fixed-point one.
    EXPECT_EQ(2, editing("add_prevpoint"));
    EXPECT_EQ(0, editing("add_point"));
    EXPECT_TRUE(VecNear({4.57f, 9.25f, -3}, edit().addPoint->point, 1e-4f));
    press("Button_Decide");
    ASSERT_EQ(2u, line(0).size());
    const RailVertex& entry = *line(0).back();
    EXPECT_EQ(RailVertex::RVT_ENTERTOELEVATOR, entry.type);
    EXPECT_EQ(-1.0f, entry.degree);
    EXPECT_EQ(-entry.bezier_r, entry.bezier_f);
    EXPECT_EQ(nullptr, edit().last_vertex);
    EXPECT_EQ(Edit::EM_EDIT, edit().edit_mode);
    EXPECT_TRUE(toggle_on("ToggleModeEdit"));
    EXPECT_FALSE(node("Button_add_menu"));
}

TEST_F(EditPieces, EntryHeightFollowsTheOpenEnd) {
    start_edit();
    const struct {
        float from, entry;
    } cases[] = {{3.1f, 2.75f}, {0.2f, 0.25f}, {20.0f, 9.25f}, {9.75f, 9.25f}};
    for (const auto& c : cases) {
        RailVertex prev{{0, c.from, 0}, {1, 0, 0}};
        const RailVertexPtr v = builder().AddEnterElevator(prev);
        EXPECT_TRUE(VecNear({4.57f, c.entry, -3}, v->point, 1e-4f)) << c.from;
        EXPECT_TRUE(VecNear({0.05f, 0, 0}, v->bezier_f, 1e-6f));  // into the shaft
        EXPECT_TRUE(VecNear({-0.05f, 0, 0}, v->bezier_r, 1e-6f));
    }
}

TEST_F(EditPieces, BadValuesNeverReachTheCourse) {
    start_edit();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        void (Edit::*set)(float);
        float (Edit::*get)() const;
        float value, want;
    };
    const Case cases[] = {
        {&Edit::Edit_add_curve_radius, &Edit::Edit_add_curve_radius, nan, 1},
        {&Edit::Edit_add_curve_radius, &Edit::Edit_add_curve_radius, 0, 0.1f},
        {&Edit::Edit_add_curve_radius, &Edit::Edit_add_curve_radius, 80, 5},
        {&Edit::Edit_add_curve_degree, &Edit::Edit_add_curve_degree, inf, 5},
        {&Edit::Edit_add_curve_degree, &Edit::Edit_add_curve_degree, -1000, -360},
        {&Edit::Edit_add_curve_bank, &Edit::Edit_add_curve_bank, -10, 0},
        {&Edit::Edit_add_curve_offset, &Edit::Edit_add_curve_offset, -inf, 0},
        {&Edit::Edit_add_curve_offset, &Edit::Edit_add_curve_offset, -7, -5},
        {&Edit::Edit_add_curve_runway_pre, &Edit::Edit_add_curve_runway_pre, -1, 0},
        {&Edit::Edit_add_curve_runway_post, &Edit::Edit_add_curve_runway_post, nan, 1},
        {&Edit::Edit_add_loop_radius, &Edit::Edit_add_loop_radius, 0, 0.2f},
        {&Edit::Edit_add_loop_offset, &Edit::Edit_add_loop_offset, 9, 5},
    };
    edit().Edit_add_curve_degree(5);
    for (const Case& c : cases) {
        (edit().*c.set)(c.value);
        EXPECT_EQ(c.want, (edit().*c.get)()) << c.value;
    }
    // A curve from those values is finite everywhere.
    choose("Button_Curve");
    press("Button_Decide");
    for (const RailVertexPtr& v : line(0)) {
        EXPECT_TRUE(std::isfinite(v->point.x + v->point.y + v->point.z));
        EXPECT_TRUE(std::isfinite(v->bezier_f.x + v->bezier_f.y + v->bezier_f.z));
    }

    // A bank that is not a number is refused; the point keeps its own.
    choose("Button_Line");
    RailVertexPtr odd = edit().addPoint->Clone();
    odd->degree = nan;
    edit().edit_target(odd);
    EXPECT_NE(odd, edit().addPoint);
    press("Button_Cancel");
}

// The preview of an open panel was made from the open end as it is: the course keeps still
// until the piece is decided or cancelled.
TEST_F(EditPieces, NoDeleteAndNoSecondPieceWhileAPieceIsOpen) {
    start_edit();
    add_line();
    choose("Button_Curve");
    ASSERT_TRUE(click("Button_add_delete"));
    ASSERT_TRUE(click("Button_add_menu"));
    frames(2);
    EXPECT_EQ(1u, line(0).size());
    EXPECT_FALSE(loaded("EditAdd"));
    press("Button_Decide");
    EXPECT_EQ(5u, line(0).size());
    press("Button_add_delete");
    EXPECT_EQ(4u, line(0).size());
}

// Each piece's panel stays clear of the top row of controls: the tallest, the curve's,
// hid the test balls, the check and the help under it and cut REDO in half.
TEST_F(EditPieces, PiecePanelsLeaveTheTopRowFree) {
    const struct {
        const char* piece;
        const char* canvas;
    } cases[] = {{"Button_Line", "EditParamLineCanvas"},
                 {"Button_Curve", "EditParamCurveCanvas"},
                 {"Button_Loop", "EditParamLoopCanvas"},
                 {"Button_Splitter", "EditParamSplitterCanvas"},
                 {"Button_ToElevator", "EditParamEnterElevatorCanvas"}};
    auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x_max() && b.x < a.x_max() && a.y < b.y_max() && b.y < a.y_max();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        start_edit();
        add_line();
        choose(c.piece);
        eng::Node* canvas = node(c.canvas);
        ASSERT_NE(nullptr, canvas);
        const eng::Rect panel = eng::screen_rect_of(*canvas->find_child("Panel"));
        for (const char* control :
             {"Button_Menu", "ToggleModeAdd", "ToggleModeEdit", "ToggleModeCamera", "Button_Undo",
              "Button_Redo", "Button_Help", "Button_Check", "ToggleMarble"}) {
            EXPECT_FALSE(overlap(panel, eng::screen_rect_of(*node(control)))) << control;
        }
        press("Button_Cancel");
    }
}

// A mode toggle pressed while a piece is shaped drops that piece with its panel,
// as it does a point edit: no panel stays behind over another mode (nor under a second panel
// opened there), and the course is as before.
TEST_F(EditPieces, ChangingTheModeDropsThePieceInProgress) {
    struct Case {
        const char* piece;
        const char* panel;
        const char* mode;
    };
    for (const Case& c : {Case{"Button_Curve", "EditParamCurve", "ToggleModeEdit"},
                          Case{"Button_Line", "EditParamLine", "ToggleModeCamera"},
                          Case{"Button_Loop", "EditParamLoop", "ToggleModeEdit"},
                          Case{"Button_Splitter", "EditParamSplitter", "ToggleModeCamera"},
                          Case{"Button_ToElevator", "EditParamEnterElevator", "ToggleModeEdit"}}) {
        SCOPED_TRACE(c.panel);
        start_edit();
        add_line();
        const size_t vertices = line(0).size();
        edit().course_edit_flag = false;
        choose(c.piece);
        ASSERT_TRUE(loaded(c.panel));
        press(c.mode);
        EXPECT_FALSE(loaded(c.panel));
        EXPECT_FALSE(preview_shown());
        press("ToggleModeAdd");
        EXPECT_EQ(vertices, line(0).size());
        EXPECT_FALSE(edit().course_edit_flag);
        EXPECT_NE(nullptr, edit().last_vertex);
    }
}

TEST_F(EditPieces, DecideWithoutAnOpenEndChangesNothing) {
    start_edit();
    add_line();
    choose("Button_ToElevator");
    press("Button_Decide");
    ASSERT_EQ(nullptr, edit().last_vertex);
    const size_t commands = edit().rail_command.size();
    const size_t vertices = line(0).size();
    edit().course_edit_flag = false;
    for (bool (Edit::*decide)() : {&Edit::edit_decide, &Edit::curve_decide, &Edit::loop_decide,
                                   &Edit::splitter_decide, &Edit::enterelevator_decide}) {
        (edit().*decide)();
    }
    EXPECT_EQ(commands, edit().rail_command.size());
    EXPECT_EQ(vertices, line(0).size());
    EXPECT_FALSE(edit().course_edit_flag);
}

}  // namespace
}  // namespace game::test
