#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/editor/CourseHistory.h"

namespace game::test {
namespace {

using eng::Vec3;

RailVertexPtr point_at(Vec3 p) {
    auto v = std::make_shared<RailVertex>(p, Vec3{0, 0, 1});
    v->bezier_r = {0, 0, -1};
    return v;
}

// An elevator, its rail of three points into a splitter, the splitter's two rails and two
// cameras: every kind of record, with parameter arrays.
CourseSnapshot small_course() {
    CourseSnapshot s;
    s.course.commands = {RailCommand::CreateElevator({5, 0, -3}, 180, 0.05f),
                         RailCommand::CreateSplitter(0.5f, 0.5f)};
    s.course.rails = {{point_at({0, 0, 1}), point_at({0, -0.5f, 1}), point_at({1, 0, 1})},
                      {point_at({0, 0, 1})},
                      {point_at({0, -1, 1})}};
    s.course.rails[0].back()->type = RailVertex::RVT_END;
    s.course.cameras = {RailCamera::Create({0, 5, -14}, {10, 0, 0}),
                        RailCamera::Create({3, 2, 1}, {0, 90, 0})};
    s.rail_cam_current = 1;
    return s;
}

// One user action on the editor's own lists, changing records in place where the editor
// does (a dragged point, an elevator turned through its shared parameter array).
using Action = std::function<void(CourseSnapshot&)>;

const Action kAddPoint = [](CourseSnapshot& s) {
    s.course.rails[1].push_back(point_at({1, 0, 0}));
};
const Action kMovePointInPlace = [](CourseSnapshot& s) {
    s.course.rails[0][1]->point = {0.25f, -0.5f, 1.0001f};
    s.course.rails[0][1]->bankUpdate();
};
const Action kBankPoint = [](CourseSnapshot& s) { s.course.rails[0][0]->degree = 30.000001f; };
const Action kTurnElevatorInPlace = [](CourseSnapshot& s) {
    // A Clone shares the array, so this writes the original command's array too.
    RailCommandPtr copy = s.course.commands[0]->Clone();
    (*copy->param1)[0] = 195;
};
const Action kDeleteLastPoint = [](CourseSnapshot& s) { s.course.rails[2].pop_back(); };
const Action kAddSplitter = [](CourseSnapshot& s) {
    s.course.rails[1].back()->type = RailVertex::RVT_END;
    s.course.commands.push_back(RailCommand::CreateSplitter(0.3f, 0.7f));
    s.course.rails.push_back({});
    s.course.rails.push_back({});
};
const Action kAddCamera = [](CourseSnapshot& s) {
    s.course.cameras.push_back(std::make_shared<RailCamera>());
    s.rail_cam_current = static_cast<std::int32_t>(s.course.cameras.size()) - 1;
};
const Action kMoveCameraInPlace = [](CourseSnapshot& s) {
    s.course.cameras[0]->point.y += 0.5f;
    s.course.cameras[0]->rot.x = -5;
};
const Action kDeleteCamera = [](CourseSnapshot& s) {
    s.course.cameras.erase(s.course.cameras.begin());
    s.rail_cam_current = 0;
};
const Action kNewCourse = [](CourseSnapshot& s) {
    s.course = {};
    s.course.cameras.push_back(std::make_shared<RailCamera>());
    s.course.commands.push_back(RailCommand::CreateElevator({5, 0, -3}, 180, 0.05f));
    s.rail_cam_current = 0;
};

void expect_state(const CourseSnapshot& want, const CourseSnapshot& got, const std::string& at) {
    EXPECT_TRUE(same_course(want.course, got.course)) << at;
    EXPECT_EQ(want.rail_cam_current, got.rail_cam_current) << at;
}

struct SequenceCase {
    const char* name;
    std::vector<Action> actions;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class HistorySequence : public testing::TestWithParam<SequenceCase> {};

// Each action one step; undo all gives every earlier state back in turn and ends at the
// start, redo all walks forward again to the end. The editor keeps working on the lists it
// got back, in place, between the moves: that must never reach into the history.
TEST_P(HistorySequence, UndoAllGivesTheStartAndRedoAllTheEnd) {
    CourseSnapshot current = small_course();
    CourseHistory history;
    history.reset(current);

    std::vector<CourseSnapshot> states{{deep_copy(current.course), current.rail_cam_current}};
    for (const Action& act : GetParam().actions) {
        act(current);
        ASSERT_TRUE(history.commit(current));
        states.push_back({deep_copy(current.course), current.rail_cam_current});
    }
    ASSERT_EQ(GetParam().actions.size(), history.undo_steps());

    for (size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(history.undo(current));
        expect_state(states[i], current, "after undo to state " + std::to_string(i));
        kMoveCameraInPlace(current);  // edits on the restored lists, never committed
    }
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.undo(current));

    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.redo(current));
        expect_state(states[i], current, "after redo to state " + std::to_string(i));
        if (!current.course.rails.empty() && !current.course.rails[0].empty()) {
            kMovePointInPlace(current);
        }
    }
    EXPECT_FALSE(history.can_redo());
    EXPECT_FALSE(history.redo(current));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HistorySequence,
    testing::Values(SequenceCase{"add_point", {kAddPoint}},
                    SequenceCase{"drag_point_in_place", {kMovePointInPlace}},
                    SequenceCase{"bank_then_turn_elevator", {kBankPoint, kTurnElevatorInPlace}},
                    SequenceCase{"delete_then_add", {kDeleteLastPoint, kAddPoint}},
                    SequenceCase{"splitter_then_points", {kAddSplitter, kAddPoint, kAddPoint}},
                    SequenceCase{"cameras", {kAddCamera, kMoveCameraInPlace, kDeleteCamera}},
                    SequenceCase{"new_course_after_work",
                                 {kAddPoint, kTurnElevatorInPlace, kNewCourse, kAddCamera}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// A drag moves the point in place on every frame; committed at release it is one step, and
// a drag that ends where it began is none.
TEST(CourseHistory, AWholeDragIsOneStepAndADragBackIsNone) {
    CourseSnapshot current = small_course();
    CourseHistory history;
    history.reset(current);
    const CourseSnapshot before{deep_copy(current.course), current.rail_cam_current};

    RailVertex& dragged = *current.course.rails[0][1];
    for (int frame = 1; frame <= 30; ++frame) dragged.point.x = 0.01f * frame;
    EXPECT_TRUE(history.commit(current));
    EXPECT_EQ(1u, history.undo_steps());

    const Vec3 at = current.course.rails[0][1]->point;
    for (int frame = 1; frame <= 30; ++frame) current.course.rails[0][1]->point.x = 2.0f;
    current.course.rails[0][1]->point = at;
    EXPECT_FALSE(history.commit(current));
    current.rail_cam_current = 0;  // choosing another camera changes no course data
    EXPECT_FALSE(history.commit(current));
    EXPECT_EQ(1u, history.undo_steps());

    ASSERT_TRUE(history.undo(current));
    expect_state(before, current, "after the one undo");
}

TEST(CourseHistory, ANewChangeDropsTheRedoSteps) {
    CourseSnapshot current = small_course();
    CourseHistory history;
    history.reset(current);
    kAddPoint(current);
    history.commit(current);
    kAddCamera(current);
    history.commit(current);
    history.undo(current);
    ASSERT_TRUE(history.can_redo());

    kDeleteLastPoint(current);
    ASSERT_TRUE(history.commit(current));
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(2u, history.undo_steps());
}

// The changed flag follows the saved marker: back at the saved state it is clear, one step
// away on either side it is set; once a new change replaces the redo steps that led to the
// saved state, no undo reaches it any more.
TEST(CourseHistory, TheSavedMarkerFollowsUndoAndRedo) {
    CourseSnapshot current = small_course();
    CourseHistory history;
    history.reset(current);
    EXPECT_TRUE(history.at_saved());

    struct Step {
        const char* what;
        std::function<void()> run;
        bool saved_after;
    };
    const std::vector<Step> steps{
        {"change", [&] { kAddPoint(current), history.commit(current); }, false},
        {"undo to the load", [&] { history.undo(current); }, true},
        {"redo past it", [&] { history.redo(current); }, false},
        {"save", [&] { history.mark_saved(); }, true},
        {"change after the save", [&] { kAddCamera(current), history.commit(current); }, false},
        {"undo to the save", [&] { history.undo(current); }, true},
        {"undo before the save", [&] { history.undo(current); }, false},
        {"change instead", [&] { kBankPoint(current), history.commit(current); }, false},
        {"undo", [&] { history.undo(current); }, false},
        {"redo", [&] { history.redo(current); }, false},
        {"fresh history", [&] { history.reset(current); }, true},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(s.saved_after, history.at_saved()) << s.what;
    }
}

TEST(CourseHistory, KeepsAtMostTheStepBoundAndDropsTheOldest) {
    CourseSnapshot current = small_course();
    CourseHistory history;
    history.reset(current);
    const size_t extra = 5;
    for (size_t i = 0; i < CourseHistory::kMaxSteps + extra; ++i) {
        current.course.rails[0][0]->point.x = static_cast<float>(i + 1);
        ASSERT_TRUE(history.commit(current));
    }
    EXPECT_EQ(CourseHistory::kMaxSteps, history.undo_steps());
    while (history.undo(current)) {
    }
    EXPECT_EQ(static_cast<float>(extra), current.course.rails[0][0]->point.x);
    EXPECT_FALSE(history.at_saved());  // the loaded state was dropped
}

// A course near the document limits is about ten megabytes of records; the history keeps
// only as many of them as fit the byte bound, but always the last step.
TEST(CourseHistory, KeepsLargeCoursesWithinTheByteBound) {
    CourseSnapshot current = small_course();
    current.course.rails[1].clear();
    for (int i = 0; i < 100000; ++i) current.course.rails[1].push_back(point_at({0, 0, 0.001f}));
    const size_t one = course_bytes(current.course);
    ASSERT_GT(one * 10, CourseHistory::kMaxBytes) << "the test course should be large";

    CourseHistory history;
    history.reset(current);
    for (int i = 0; i < 10; ++i) {
        current.course.rails[0][0]->point.x = static_cast<float>(i + 1);
        ASSERT_TRUE(history.commit(current));
    }
    EXPECT_LE(history.bytes(), CourseHistory::kMaxBytes);
    EXPECT_GE(history.undo_steps(), 1u);
    EXPECT_LT(history.undo_steps(), 10u);
    ASSERT_TRUE(history.undo(current));
    EXPECT_EQ(9.0f, current.course.rails[0][0]->point.x);
}

TEST(CourseLists, DeepCopySharesNothingAndSameCourseSeesEveryField) {
    const CourseSnapshot s = small_course();
    CourseLists copy = deep_copy(s.course);
    ASSERT_TRUE(same_course(s.course, copy));
    EXPECT_NE(s.course.commands[0], copy.commands[0]);
    EXPECT_NE(s.course.commands[0]->param1, copy.commands[0]->param1);
    EXPECT_NE(s.course.rails[0][0], copy.rails[0][0]);
    EXPECT_NE(s.course.cameras[0], copy.cameras[0]);

    const std::vector<std::pair<const char*, std::function<void(CourseLists&)>>> edits{
        {"param1", [](CourseLists& c) { (*c.commands[0]->param1)[0] += 1; }},
        {"param2 absent", [](CourseLists& c) { c.commands[0]->param2.reset(); }},
        {"command point", [](CourseLists& c) { c.commands[0]->point.z = -3.0001f; }},
        {"vertex type", [](CourseLists& c) { c.rails[1][0]->type = RailVertex::RVT_END; }},
        {"bezier_r", [](CourseLists& c) { c.rails[0][2]->bezier_r.y = 1e-7f; }},
        {"bank", [](CourseLists& c) { c.rails[0][2]->bank.x = 0.5f; }},
        {"index", [](CourseLists& c) { c.rails[0][2]->index = 1; }},
        {"empty rail added", [](CourseLists& c) { c.rails.push_back({}); }},
        {"camera rot", [](CourseLists& c) { c.cameras[1]->rot.y = 90.5f; }},
    };
    for (const auto& [what, edit] : edits) {
        CourseLists changed = deep_copy(s.course);
        edit(changed);
        EXPECT_FALSE(same_course(s.course, changed)) << what;
    }
}

}  // namespace
}  // namespace game::test
