#include <filesystem>
#include <fstream>
#include <sstream>

#include "edit_pieces_scenario.h"
#include "game/construct/CourseBudget.h"
#include "game/construct/ElevatorGeometry.h"
#include "game/model/CourceData.h"
#include "game/ui/CanvasDialog.h"

// The editor never builds a course the game would refuse to load: a change that would take
// the course over its cost budget is refused whole, with a message naming the limit, and a
// save of such a course writes nothing.

namespace game::test {
namespace {

using eng::Vec3;
namespace fs = std::filesystem;

RailVertexPtr point(Vec3 offset, Vec3 f, Vec3 r) {
    auto v = std::make_shared<RailVertex>(offset, f);
    v->bezier_r = r;
    v->bankUpdate();
    return v;
}

RailVertexPtr entry() {
    auto v = point({0.0f, -0.5f, 0.0f}, {0.05f, 0, 0}, {-0.05f, 0, 0});
    v->type = RailVertex::RVT_ENTERTOELEVATOR;
    v->degree = -1.0f;
    return v;
}

class EditBudget : public EditPiecesScenario {
  public:
    void load(RailCommandList commands, RailVertexLists rails) {
        edit().rail_command = std::move(commands);
        edit().rail_vertex_list = std::move(rails);
        edit().edit_rend();
    }
    // `splitters` splitters in a chain as the editor makes them: each left exit closed into
    // the elevator, each right exit carried on by one point that climbs and turns back, so
    // the chain winds upwards in place; the last right exit is the open end.
    void load_splitter_chain(int splitters) {
        RailCommandList commands = {RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f)};
        RailVertexLists rails = {{point({-1, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0})}};
        for (int j = 0; j < splitters; ++j) {
            commands.push_back(RailCommand::CreateSplitter(0.05f, 0.05f));
            rails.push_back({entry()});
            rails.push_back({point({1.5f, 0.3f, 0.25f}, {-0.5f, 0, 0}, {0.5f, 0, 0})});
            rails[rails.size() - 3].back()->type = RailVertex::RVT_END;
        }
        load(std::move(commands), std::move(rails));
    }
    // A second elevator whose line runs back and forth across the area, each run starting in
    // a cube of its own, until the course has at least `pieces` rail pieces.
    void load_with_rail_pieces(std::int64_t pieces) {
        RailCommandList commands = {RailCommand::CreateElevator({5, 0, -3}, 180, 0.5f),
                                    RailCommand::CreateElevator({-15, 0, 8}, 0, 0.5f)};
        RailVertexLists rails = {{}, {}};
        Vec3 at = elevator_geometry::elevator_pose(*commands[1]).exit;
        CourseCost cost;
        for (int run = 0; cost.rail_pieces < pieces; ++run) {
            const Vec3 to{run % 2 == 0 ? 19.0f : -15.0f, static_cast<float>(run % 10) * 2.0f,
                          -9.0f + static_cast<float>((run / 10) % 10) * 2.0f};
            const Vec3 d = eng::normalize(to - at);
            rails[1].push_back(point(to - at, d * 0.05f, d * -0.05f));
            at = to;
            ASSERT_EQ("", course_cost_check(commands, rails, {}, &cost));
        }
        load(std::move(commands), std::move(rails));
    }
    CourseLists course() const {
        return deep_copy({edit().rail_command, edit().rail_vertex_list, edit().rail_cam});
    }
    bool notice_shown() {
        frames(1);
        return engine_.scenes().is_loaded(CanvasDialog::SCENE_NAME) && CanvasDialog::static_notice;
    }
    void dismiss_notice() {
        ASSERT_TRUE(click("Button_Yes"));
        frames(2);
    }
};

// Each change that would cost more than the game loads is refused: the course lists are
// exactly what they were, the message names the limit, and the piece's panel stays open to
// be shaped again (a splitter has nothing to shape: its panel goes).
TEST_F(EditBudget, AChangeOverTheBudgetIsRefusedWithTheLimitNamed) {
    const struct {
        const char* name;
        std::function<void(EditBudget&)> course;  // a course the game loads
        const char* piece;                        // the piece then decided
        const char* panel;
        const char* limit;  // in the message
        bool panel_stays;
    } cases[] = {
        {"the 65th splitter", [](EditBudget& t) { t.load_splitter_chain(64); }, "Button_Splitter",
         "EditParamSplitter", "65 splitters, more than the 64", false},
        {"a curve past the rail pieces",
         [](EditBudget& t) { t.load_with_rail_pieces(course_budget::kMaxRailPieces - 100); },
         "Button_Curve", "EditParamCurve", "rail pieces, more than the 32640", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_edit();
        c.course(*this);
        ASSERT_EQ("", edit().course_over_budget());
        ASSERT_NE(nullptr, edit().last_vertex);
        const CourseLists before = course();
        edit().course_edit_flag = false;
        choose(c.piece);
        ASSERT_TRUE(loaded(c.panel));
        press("Button_Decide");
        EXPECT_TRUE(same_course(before, course()));
        EXPECT_FALSE(edit().course_edit_flag);
        ASSERT_TRUE(notice_shown());
        EXPECT_NE(std::string::npos, CanvasDialog::static_message.find(c.limit))
            << CanvasDialog::static_message;
        EXPECT_EQ(c.panel_stays, loaded(c.panel));
        EXPECT_EQ(c.panel_stays, preview_shown());
        dismiss_notice();
        EXPECT_FALSE(notice_shown());
        if (c.panel_stays) press("Button_Cancel");
        EXPECT_TRUE(same_course(before, course()));
        EXPECT_EQ("", edit().course_over_budget());
    }
}

// Full circles of the tightest curve, decided one on top of another: they are kept until
// the rails crowd one spot past what a ball can roll through in time; that one is refused.
TEST_F(EditBudget, CurvesStackedInOnePlaceStopAtTheCrowdingLimit) {
    start_edit();
    edit().Edit_add_curve_radius(0.1f);
    edit().Edit_add_curve_degree(360.0f);
    edit().Edit_add_curve_offset(0.0f);
    edit().Edit_add_curve_runway_pre(0.0f);
    edit().Edit_add_curve_runway_post(0.0f);
    int kept = 0;
    CourseLists before;
    for (; kept < 40; ++kept) {
        before = course();
        choose("Button_Curve");
        press("Button_Decide");
        if (notice_shown()) break;
        EXPECT_FALSE(loaded("EditParamCurve"));
    }
    ASSERT_TRUE(notice_shown()) << "no curve was refused";
    EXPECT_GT(kept, 1);
    EXPECT_TRUE(same_course(before, course()));
    EXPECT_NE(std::string::npos, CanvasDialog::static_message.find("spread the rails out"));
    dismiss_notice();
    EXPECT_TRUE(loaded("EditParamCurve"));
    press("Button_Cancel");
    EXPECT_TRUE(same_course(before, course()));
}

// A point's handle dragged out past 64 units: decide is refused, the editor stays open, and
// its cancel leaves the course as it was. An elevator moved so far that the line it carries
// runs well past the editing area costs nothing more, and is kept.
TEST_F(EditBudget, PointAndElevatorEditsOverTheBudgetAreRefused) {
    const struct {
        const char* name;
        bool elevator;
        Vec3 drag;  // world movement of the grabbed knob or marker
        const char* limit;  // none: within the budget
    } cases[] = {
        {"a handle 80 long", false, {0, 0, 80}, "forward handle is"},
        {"the elevator to the far side", true, {-40, 0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_edit();
        // A line from the elevator to the area's far edge, closed into the elevator.
        load({RailCommand::CreateElevator({15, 0, -3}, 180, 0.5f)},
             {{point({-10, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
               point({-10, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}),
               point({-10, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}), entry()}});
        edit().editmode_button(Edit::EM_EDIT);
        ASSERT_EQ(Edit::EM_EDIT, edit().edit_mode);
        const CourseLists before = course();
        const char* panel = c.elevator ? "EditParamElevator" : "EditParam";
        // The elevator's marker stands half its shaft up; point 2 is the line's second.
        const Vec3 target = c.elevator ? Vec3{15, 5, -3} : builder().vertex_list[0][2]->point;
        camera().set_position_and_rotation(target + Vec3{0, 0, -8},
                                           eng::Quat::look_rotation({0, 0, 1}));
        edit().editselect_onTap(on_screen(target));
        ASSERT_EQ(c.elevator ? Edit::ESM_EDIT_ELEVATOR : Edit::ESM_EDIT_POINT,
                  edit().edit_sub_mode);
        frames(2);
        ASSERT_TRUE(loaded(panel));
        edit().edit_drag_mode = c.elevator ? Edit::DM_POINT : Edit::DM_HANDLE;
        edit().drag_start_point = c.elevator ? edit().addPoint->point : edit().add_handle_pos;
        edit().editpoint_TouchDrag(c.drag, {});
        press("Button_Decide");
        if (!c.limit) {
            EXPECT_FALSE(notice_shown());
            EXPECT_TRUE(edit().course_edit_flag);
            EXPECT_EQ(edit().rail_command.front()->point.x, -20.0f);  // the editing area's edge
            EXPECT_LT(builder().vertex_list[0][2]->point.x, -40.0f);
            EXPECT_EQ("", edit().course_over_budget());
            continue;
        }
        ASSERT_TRUE(notice_shown());
        EXPECT_NE(std::string::npos, CanvasDialog::static_message.find(c.limit))
            << CanvasDialog::static_message;
        EXPECT_FALSE(edit().course_edit_flag);
        EXPECT_TRUE(loaded(panel));
        EXPECT_NE(Edit::ESM_SELECT, edit().edit_sub_mode);
        if (!c.elevator) {
            EXPECT_TRUE(same_course(before, course()));
        }
        dismiss_notice();
        press("Button_Cancel");
        EXPECT_EQ(Edit::ESM_SELECT, edit().edit_sub_mode);
        EXPECT_TRUE(same_course(before, course()));
        EXPECT_EQ("", edit().course_over_budget());
    }
}

// A course camera costs nothing wherever it stands: a drag takes it as far as it goes, and
// the course stays one the game loads.
TEST_F(EditBudget, ACourseCameraDragsPastTheEditingArea) {
    start_edit();
    edit().editmode_button(Edit::EM_CAMERA);
    ASSERT_EQ(Edit::EM_CAMERA, edit().edit_mode);
    for (Edit::EnumCamMoveType move : {Edit::CMT_FORWARD, Edit::CMT_HEIGHT}) {
        SCOPED_TRACE(move);
        edit().rail_cam.front()->point = {18, 5, -14};
        edit().editcam_click(0);
        edit().editcam_movetype_click(move);
        edit().editcam_TouchDown();
        edit().editcam_TouchDrag({2000, 0, 0});  // 200 units to the camera's right
        EXPECT_GT(eng::distance(edit().rail_cam.front()->point, {18, 5, -14}), 199.0f);
        EXPECT_EQ("", course_cost_check({}, {}, edit().rail_cam));
    }
}

// A course over the budget (only a broken caller can make one now) is never written: the
// slot keeps what it held, and the player is told why.
TEST_F(EditBudget, SaveRefusesACourseTheGameCouldNotLoad) {
    start_edit();
    ASSERT_TRUE(edit()._save(0));
    const fs::path slot = CourceData::slot_path(0);
    const auto text = [&] {
        std::ifstream in(slot, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string saved = text();
    ASSERT_FALSE(saved.empty());
    edit().rail_command.front()->point = {0, 0, 5000};
    EXPECT_FALSE(edit()._save(0));
    EXPECT_EQ(saved, text());
    ASSERT_TRUE(notice_shown());
    EXPECT_NE(std::string::npos, CanvasDialog::static_message.find("outside the building area"));
}

}  // namespace
}  // namespace game::test
