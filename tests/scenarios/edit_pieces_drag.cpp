#include <cmath>

#include "edit_pieces_scenario.h"

namespace game::test {
namespace {

using eng::Vec3;

class EditPiecesDrag : public EditPiecesScenario {
  protected:
    // A finger from where `from` shows to where `to` shows.
    void drag_world(Vec3 from, Vec3 to) {
        const Vec3 a = on_screen(from);
        const Vec3 b = on_screen(to);
        script().drag(a.x, a.y, b.x, b.y, 6);
        play_script();
        frames(1);
    }
};

TEST_F(EditPiecesDrag, LinePointAndBothKnobs) {
    start_edit();
    choose("Button_Line");
    const Vec3 start = edit().addPoint->point;

    // The point follows the finger, rounded to four decimals.
    const Vec3 to = start + Vec3{-1.0f, 1.5f, 0.0f};
    drag_world(start, to);
    EXPECT_EQ(Edit::DM_POINT, edit().edit_drag_mode);
    const Vec3 p = edit().addPoint->point;
    EXPECT_TRUE(VecNear(to, p, 0.02f));
    EXPECT_EQ(std::round(p.y * 10000.0f) / 10000.0f, p.y);

    // Its knob pulled to 0.3 beside it: the shortest handle, pointing there.
    drag_world(edit().add_handle_pos, p + Vec3{0.0f, 0.3f, 0.0f});
    EXPECT_EQ(Edit::DM_HANDLE, edit().edit_drag_mode);
    EXPECT_TRUE(VecNear({0, 0.05f, 0}, edit().addPoint->bezier_r, 1e-4f));
    EXPECT_TRUE(VecNear({0, -0.05f, 0}, edit().addPoint->bezier_f, 1e-4f));

    // The open end's knob keeps its direction: out 2 units, then behind the open end.
    const RailVertex& s = *edit().last_vertex;
    const Vec3 ahead = eng::normalize(s.bezier_f);
    drag_world(edit().prev_handle_pos, s.point + ahead * 2.0f);
    EXPECT_EQ(Edit::DM_PREVHANDLE, edit().edit_drag_mode);
    EXPECT_TRUE(VecNear(ahead * 1.55f, s.bezier_f, 0.02f));
    drag_world(edit().prev_handle_pos, s.point - ahead * 1.0f);
    EXPECT_TRUE(VecNear(ahead * 0.05f, s.bezier_f, 1e-4f));

    // The preview follows: the knobs stand where the drawing put them.
    EXPECT_TRUE(
        VecNear(Constract::handle_knob(p, edit().addPoint->bezier_r), edit().add_handle_pos));

    const Vec3 open_end = s.point;
    press("Button_Decide");
    ASSERT_EQ(1u, line(0).size());
    EXPECT_TRUE(VecNear(p - open_end, line(0)[0]->point, 1e-4f));
    // The forward handle keeps its length and points away from the rear one.
    EXPECT_TRUE(VecNear({0, -0.05f, 0}, line(0)[0]->bezier_f, 1e-4f));
    EXPECT_NEAR(0.05f, (*edit().rail_command[0]->param2)[0], 1e-4f);
}

TEST_F(EditPiecesDrag, PointDragsStayInsideTheEditingArea) {
    start_edit();
    choose("Button_Line");
    edit().edit_drag_mode = Edit::DM_POINT;
    edit().drag_start_point = edit().addPoint->point;
    edit().add_TouchDrag({100, 100, -100}, {});
    EXPECT_EQ(Vec3(20, 20, -10), edit().addPoint->point);
    edit().add_TouchDrag({NAN, 0, 0}, {});
    EXPECT_EQ(Vec3(20, 20, -10), edit().addPoint->point);
}

TEST_F(EditPiecesDrag, EntryOnlyTheHandleLengthsChange) {
    start_edit();
    add_line();
    choose("Button_ToElevator");
    const Vec3 entry = edit().addPoint->point;
    const Vec3 out = eng::normalize(edit().addPoint->bezier_r);

    // The entry's point cannot be grabbed: the finger moves the view.
    drag_world(entry, entry + Vec3{0, 1, 0});
    EXPECT_EQ(entry, edit().addPoint->point);

    // Its knob pulled out along the handle, then sideways: only the length follows.
    drag_world(edit().add_handle_pos, entry + out * 2.0f + Vec3{0, 0.5f, 0});
    EXPECT_EQ(Edit::DM_HANDLE, edit().edit_drag_mode);
    const Vec3 r = edit().addPoint->bezier_r;
    EXPECT_TRUE(VecNear(out, eng::normalize(r), 1e-4f));
    EXPECT_GT(r.length(), 1.5f);
    EXPECT_EQ(entry, edit().addPoint->point);
    // Behind the entry: the shortest handle.
    drag_world(edit().add_handle_pos, entry - out * 1.0f);
    EXPECT_TRUE(VecNear(out * 0.05f, edit().addPoint->bezier_r, 1e-4f));
}

}  // namespace
}  // namespace game::test
