/*
 * Tests that keep course_cost_check honest in both directions. The build test runs the check and
 * the real builder on the same lists and compares the two totals. The table tests then damage a
 * loaded map4 in one way per case and look for the matching words in the returned message, or
 * change a small course and expect an empty message. The last test sends an over-budget course
 * through the slot file and the document text, where the same refusal has to come back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/platform/TextResources.h"
#include "engine/render/MeshRenderer.h"
#include "game/construct/ConstructTestUtil.h"
#include "game/construct/CourseBudget.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"

namespace game::test {
namespace {

using eng::Vec3;
namespace cb = course_budget;

using Lists = CourseLists;

// Loads new lists on each call. The points, commands and cameras are held by shared pointers and
// the cases edit them in place, so handing out copies of one Lists would let one case's damage
// reach the next.
Lists map4() {
    Lists c;
    load_course_script(eng::TextResources{}, "map4", c.commands, c.rails, c.cameras);
    return c;
}

// An elevator, a splitter and an entry: every kind of exit and the entry's replacement.
Lists small_course() {
    // Rail 0 leaves the elevator and rails 1 and 2 leave the splitter, so the order of the rails
    // follows the order of the commands and their exits.
    Lists c;
    c.commands = {RailCommand::CreateElevator({0, 0, 0}, 30, 1), RailCommand::CreateSplitter(1, 2)};
    c.rails = {
        {offset_point({3, -1, 0}, {1, 0, 0}, {-1, 0, 0}),
         offset_point({5, 0, 0}, {1, 0, 0}, {-1, 0, 0})},
        {offset_point({2, -1, 0}, {1, 0, 0}, {-1, 0, 0}), entry_point(1)},
        {offset_point({2, -1, 1}, {0, 0, 1}, {-1, 0, 0})},
    };
    return c;
}

// Measures the cost from the nodes in the scene rather than from a counter kept by the builder, so
// that the comparison rests on two independent sources.
class CourseBudgetBuildTest : public BuilderTest {
  protected:
    // What the builder really placed under "Course".
    CourseCost placed_cost() {
        // Rail pieces are counted as the direct children named "parts"; tube vertices are summed
        // over the first mesh renderer found in each tube. A tube without a mesh adds nothing,
        // which would show up as a mismatch with the counted total.
        CourseCost cost;
        cost.rail_pieces = static_cast<std::int64_t>(placed("parts").size());
        for (eng::Node* tube : placed("prefab_mesh_rail")) {
            const auto* r = tube->get_component_in_children<eng::MeshRenderer>();
            if (r && r->mesh)
                cost.tube_vertices += static_cast<std::int64_t>(r->mesh->vertices.size());
        }
        return cost;
    }
};

// The check counts without building; if its walk drifts from the builder's, the budget
// stops meaning anything.
TEST_F(CourseBudgetBuildTest, CountsWhatTheBuilderPlaces) {
    // Both courses go through one builder and one "Course" node. The small course's totals match
    // only if nothing of map4 is left under that node by the time placed_cost reads it.
    for (auto [name, course] : {std::pair{"map4", map4()}, std::pair{"small", small_course()}}) {
        CourseCost counted;
        EXPECT_EQ("", course_cost_check(course.commands, course.rails, course.cameras, &counted))
            << name;
        builder_->buildTemporary(course.commands, course.rails, course.cameras);
        engine_.run_frames(1);
        const CourseCost built = placed_cost();
        EXPECT_EQ(built.rail_pieces, counted.rail_pieces) << name;
        EXPECT_EQ(built.tube_vertices, counted.tube_vertices) << name;
    }
}

// The two map4 constants are pinned to the exact counts, so a change to the map4 script or to the
// number of steps in a sweep has to be followed by new constants. The limits are compared with 20
// times the cost, which avoids a rounding division.
TEST(CourseBudgetTest, Map4HasTwentyfoldHeadroom) {
    Lists c = map4();
    CourseCost cost;
    ASSERT_EQ("", course_cost_check(c.commands, c.rails, c.cameras, &cost));
    EXPECT_EQ(cb::kMap4RailPieces, cost.rail_pieces);
    EXPECT_EQ(cb::kMap4TubeVertices, cost.tube_vertices);
    EXPECT_GE(cb::kMaxRailPieces, 20 * cost.rail_pieces);
    EXPECT_GE(cb::kMaxTubeVertices, 20 * cost.tube_vertices);
}

TEST(CourseBudgetTest, RefusesCoursesOverEveryLimit) {
    struct Case {
        const char* what;
        std::function<void(Lists&)> change;
        const char* named;  // the message must name the limit
    };
    const Case cases[] = {
        {"a straight segment a billion units long",
         [](Lists& c) {
             // Rail points are offsets from the point before, so this one number makes the last
             // segment a billion units long.
             c.rails[0].back()->point = {1e9f, 0, 0};
         },
         "units long"},
        {"a straight segment of the largest float",
         [](Lists& c) {
             // Close to the top of the float range: squaring it overflows to infinity, and the
             // check still has to answer with the length message.
             c.rails[0] = {offset_point({3.4e38f, 0, 0}, {1, 0, 0}, {-1, 0, 0})};
         },
         "units long"},
        {"a point walked out of the area in short steps",
         [](Lists& c) {
             // Twenty-five steps of 50 add up to 1250 units along x, so the refusal has to come
             // from the summed position and not from one step.
             c.rails[0].clear();
             for (int i = 0; i < 25; ++i)
                 c.rails[0].push_back(offset_point({50, 0, 0}, {1, 0, 0}, {-1, 0, 0}));
         },
         "outside the building area"},
        {"an elevator far away",
         [](Lists& c) {
             c.commands[0]->point = {0, 0, 1e6f};
         },
         "outside the building area"},
        {"an elevator standing too high for its exit",
         [](Lists& c) {
             // The exit stands 9.75 above the elevator's own point, which puts it at 1004.75 while
             // the elevator itself is at 995.
             c.commands[0]->point = {0, 995, 0};
         },
         "outside the building area"},
        {"a camera that is not a place",
         [](Lists& c) {
             // Comparisons with NaN are false, so a plain "greater than the limit" test would let
             // this value through.
             c.cameras[0]->point = {0, std::nanf(""), 0};
         },
         "not finite"},
        {"a camera turned by infinity",
         [](Lists& c) {
             c.cameras[0]->rot = {0, INFINITY, 0};
         },
         "not finite"},
        {"a long forward handle",
         [](Lists& c) {
             c.rails[1][3]->bezier_f = {0, 0, 100};
         },
         "forward handle"},
        {"a long rear handle",
         [](Lists& c) {
             c.rails[1][3]->bezier_r = {1e30f, 0, 0};
         },
         "rear handle"},
        {"a long elevator exit handle", [](Lists& c) { (*c.commands[0]->param2)[0] = 65; },
         "exit handle"},
        {"a long splitter exit handle", [](Lists& c) { (*c.commands[1]->param1)[1] = -1e9f; },
         "exit 1's handle"},
        {"a long elevator entry handle",
         [](Lists& c) {
             c.rails[1].back()->bezier_r = {0, 0, 500};
         },
         "rear handle"},
        {"a huge up vector",
         [](Lists& c) {
             // The direction is still straight up; only the length of a million is wrong.
             c.rails[0][2]->up = {0, 1e6f, 0};
         },
         "up vector"},
        {"too many elevators",
         [](Lists& c) {
             // map4 already begins with an elevator, so adding the full limit takes the total past
             // it. The new commands bring no rails with them, yet the message must be the one
             // about elevators.
             for (int i = 0; i < cb::kMaxElevators; ++i)
                 c.commands.push_back(RailCommand::CreateElevator({0, 0, 0}, 0, 1));
         },
         "elevators"},
        {"too many splitters",
         [](Lists& c) {
             for (int i = 0; i < cb::kMaxSplitters; ++i)
                 c.commands.push_back(RailCommand::CreateSplitter(1, 1));
         },
         "splitters"},
        {"too many cameras",
         [](Lists& c) {
             // Stops at one more than the limit, however many cameras map4 has.
             while (c.cameras.size() <= static_cast<size_t>(cb::kMaxCameras))
                 c.cameras.push_back(std::make_shared<RailCamera>());
         },
         "cameras"},
        {"too many curved points",
         [](Lists& c) {
             // Small closed circles stay inside the area, at 30 steps a segment.
             c.rails[0].clear();
             // The offsets -1 and +1 cancel in pairs, so the rail never leaves the spot. At 30
             // steps a segment and two pieces a step, 2000 segments make about 120000 pieces.
             for (int i = 0; i < 2000; ++i) {
                 const float s = i % 2 ? 1.0f : -1.0f;
                 c.rails[0].push_back(offset_point({s, 0, 0}, {0, 0, 1}, {0, 0, -1}));
             }
         },
         "rail pieces"},
        {"many curved points folded into one place",
         [](Lists& c) {
             // Only 60 segments, or about 3600 pieces, but all within 0.3 units along x. The
             // expected message is about crowding and not about the total.
             c.rails[0].clear();
             for (int i = 0; i < 60; ++i) {
                 const float s = i % 2 ? -0.3f : 0.3f;
                 c.rails[0].push_back(offset_point({s, 0, 0}, {0, 0, 1}, {0, 0, -1}));
             }
         },
         "spread the rails out"},
        {"too many straight points",
         [](Lists& c) {
             c.rails[0].clear();
             // The handles lie on the line of the segments. Even a short straight segment takes
             // three steps, or six pieces, so 20000 points are needed to reach the 120000 pieces
             // that 2000 curved ones make.
             for (int i = 0; i < 20000; ++i) {
                 const float s = i % 2 ? 1.0f : -1.0f;
                 c.rails[0].push_back(offset_point({s, 0, 0}, {s, 0, 0}, {-s, 0, 0}));
             }
         },
         "rail pieces"},
    };
    for (const Case& c : cases) {
        Lists course = map4();
        c.change(course);
        // An accepted course returns an empty string, in which no limit is found, so a case that
        // slips through fails here as well.
        const std::string why = course_cost_check(course.commands, course.rails, course.cameras);
        EXPECT_NE(why.find(c.named), std::string::npos) << c.what << ": \"" << why << "\"";
    }
}

// Only what costs is refused: where a course stands costs nothing more while it stays
// where the physics and floats work well, and a course camera costs nothing anywhere.
TEST(CourseBudgetTest, AcceptsCoursesThatCostNothingExtra) {
    struct Case {
        const char* what;
        std::function<void(Lists&)> change;
    };
    const Case cases[] = {
        {"a camera far outside the editing area",
         [](Lists& c) {
             c.cameras[0]->point = {0, 5, 1234.568f};
         }},
        {"a camera at the largest float",
         [](Lists& c) {
             c.cameras[0]->point = {3.4e38f, 0, 0};
         }},
        {"a rail of runways of 5 running 60 units past the editing area",
         [](Lists& c) {
             // Twelve steps of 5 carry the rail 60 units on from an exit that already stands near
             // x = 18.
             c.commands[0]->point = {18, 0, 0};
             c.rails[0].clear();
             for (int i = 0; i < 12; ++i)
                 c.rails[0].push_back(offset_point({5, 0, 0}, {1, 0, 0}, {-1, 0, 0}));
         }},
        {"the whole course near the corner of the building area",
         [](Lists& c) {
             // The rails of the small course head towards +x, so from x = -980 they run back
             // inwards.
             c.commands[0]->point = {-980, 0, 980};
         }},
    };
    for (const Case& c : cases) {
        Lists course = small_course();
        // small_course has no camera of its own, and the first two cases write to cameras[0].
        course.cameras = {RailCamera::Create({0, 5, -14}, {20, 0, 0})};
        c.change(course);
        EXPECT_EQ("", course_cost_check(course.commands, course.rails, course.cameras)) << c.what;
        // The same lists must also pass after being written out as text and parsed again, extreme
        // camera values included.
        EXPECT_EQ("", check_course_document(CourceData::to_document(CourceData::from_lists(
                          2, course.commands, course.rails, course.cameras))))
            << c.what;
    }
}

// Documents go through the same check on every way in; the slot loader is the one the
// play mode, start-up and the course tools use.
TEST(CourseBudgetTest, OverBudgetDocumentsLoadAsNone) {
    eng::test::TempDir dir;
    CourceData::set_folder(dir.path());
    Lists c = map4();
    c.rails[0].back()->point = {1e9f, 0, 0};
    // Saving and plain deserializing do not apply the budget; this test depends on that to get an
    // over-budget slot onto the disk.
    CourceData::save(2, c.commands, c.rails, c.cameras);
    const std::string text = CourceData::to_document(*CourceData::Deserialize("slot2"));
    // The text stays under 8 KB, so a limit on document size could not stand in for the cost
    // check.
    EXPECT_LT(text.size(), 8192u);

    std::string why;
    EXPECT_FALSE(load_checked_course(2, &why));
    EXPECT_NE(why.find("units long"), std::string::npos) << why;
    EXPECT_NE(check_course_document(text).find("units long"), std::string::npos);
    // The control: an unchanged map4 passes the same route, so the refusals above come from the
    // one edited point.
    EXPECT_EQ("", check_course_document(CourceData::to_document(
                      CourceData::from_lists(2, map4().commands, map4().rails, map4().cameras))));
    // The folder is static state that outlives the test, so it is put back for whatever runs next.
    CourceData::set_folder(".");
}

}  // namespace
}  // namespace game::test
