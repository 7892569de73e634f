/*
 * Pins down how rail points are read, written and banked, and how the camera and command records
 * that go with them are built and cloned. Points come in two text forms: a tab-separated script
 * line read by fromText, and a comma-separated record written by Serialize and read by
 * Deserialize. On both paths the bank is worked out from up, handle and degree instead of being
 * read from the text. The static prev_bank links the points: fromText stores into it, and a point
 * whose handle has no horizontal direction takes its value. Results therefore depend on the order
 * of the calls, and the tests that expect a zero bank need prev_bank to be zero when they start.
 */
#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "engine/math/NumberText.h"
#include "game/model/RailCamera.h"
#include "game/model/RailCommand.h"
#include "game/model/RailVertex.h"

using eng::Vec3;
using game::RailCamera;
using game::RailCommand;
using game::RailVertex;

namespace {

using RailVertexTest = ModelTest;

// Joins the cells with tabs, the separator fromText splits on. The first cell must not be empty,
// because a tab is added only once the string already holds text.
std::string script_line(std::initializer_list<const char*> cells) {
    std::string s;
    for (const char* c : cells) {
        if (!s.empty()) s += '\t';
        s += c;
    }
    return s;
}

TEST_F(RailVertexTest, BankRuleTurnsUpAboutTheHorizontalHandle) {
    struct Case {
        Vec3 up;
        Vec3 bezier_f;
        float degree;
        Vec3 bank;
    };
    // Each expected bank is up turned by 90 plus degree about the flattened handle, then scaled by
    // 0.1. For degree 30 about +z the turn is 120, so (0, 1, 0) becomes (-sin 120, cos 120, 0) /
    // 10 = (-0.0866, -0.05, 0). In the last case the turn is 0 and the result is 0.2 long, so up
    // is not normalised first.
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 1}, 0, {-0.1f, 0, 0}},
        {{0, 1, 0}, {0, 0, 1}, 30, {-0.0866f, -0.05f, 0}},
        {{0, 1, 0}, {0, 0.7f, 2}, 0, {-0.1f, 0, 0}},  // the rise of the handle is left out
        {{0, 1, 0}, {1, 0, 0}, 0, {0, 0, 0.1f}},
        {{0, 2, 0}, {0, 0, -1}, -90, {0, 0.2f, 0}},
    };
    for (const Case& c : cases) {
        RailVertex v;
        v.up = c.up;
        v.bezier_f = c.bezier_f;
        v.degree = c.degree;
        v.bankUpdate();
        EXPECT_TRUE(VecNear(c.bank, v.bank, 1e-4f))
            << "handle " << testing::PrintToString(c.bezier_f);
    }
    EXPECT_EQ(RailVertex::prev_bank, Vec3::zero());
}

TEST_F(RailVertexTest, VerticalHandleTakesPrevBankWithoutChangingIt) {
    RailVertex::prev_bank = {0.01f, 0.02f, 0.03f};
    RailVertex v;
    v.up = {0, 1, 0};
    // A zero handle has no horizontal direction to turn about, just like a vertical one, so the
    // fallback applies. The value is taken as it is, without the 0.1 scale.
    v.bezier_f = {0, 0, 0};
    v.bankUpdate();
    EXPECT_EQ(v.bank, Vec3(0.01f, 0.02f, 0.03f));
    EXPECT_EQ(RailVertex::prev_bank, Vec3(0.01f, 0.02f, 0.03f));
}

TEST_F(RailVertexTest, ScriptPointWithVerticalHandleReusesTheLastScriptBank) {
    const std::string vertical =
        script_line({"0", "1", "0", "0", "2", "0", "0", "-2", "0", "0", "1", "0", "0"});
    // As the first point ever read it gets zero.
    EXPECT_EQ(RailVertex::fromText(vertical, nullptr)->bank, Vec3::zero());

    // The banked line must be read between the two vertical ones: it is what moves prev_bank off
    // zero, so the second vertical read gives a different bank from the first.
    const std::string banked =
        script_line({"0", "0", "1", "0", "0", "1", "0", "0", "-1", "0", "1", "0", "30"});
    const auto a = RailVertex::fromText(banked, nullptr);
    EXPECT_TRUE(VecNear({-0.0866f, -0.05f, 0}, RailVertex::prev_bank, 1e-4f));
    const auto b = RailVertex::fromText(vertical, nullptr);
    EXPECT_EQ(b->bank, a->bank);

    // Deserialize and bankUpdate read prev_bank but never write it.
    const Vec3 kept = RailVertex::prev_bank;
    // The handle here is +x, which by the bank rule gives (0, 0, 0.1). That differs from the kept
    // value, so a stray write to prev_bank would show.
    RailVertex::Deserialize("0,0,0,0,1,0,0,0,0,0,0,1,0,0");
    EXPECT_EQ(RailVertex::prev_bank, kept);
}

TEST_F(RailVertexTest, ScriptLineCells) {
    // The thirteen cells are point, forward handle, rear handle, up and degree. Spaces around a
    // number are accepted and a fourteenth cell is ignored.
    const std::string line14 = script_line(
        {" 1", "2.5 ", "-3", "0", "0", "1", "0", "0", "-1", "0", "1", "0", "15", "junk"});
    const auto v = RailVertex::fromText(line14, nullptr);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, RailVertex::RVT_POINT);
    EXPECT_EQ(v->point, Vec3(1, 2.5f, -3));
    EXPECT_EQ(v->bezier_f, Vec3(0, 0, 1));
    EXPECT_EQ(v->bezier_r, Vec3(0, 0, -1));
    EXPECT_EQ(v->up, Vec3(0, 1, 0));
    EXPECT_EQ(v->degree, 15.0f);

    // Script points are offsets from the previous point: (10, 20, 30) + (1, 2.5, -3) = (11, 22.5,
    // 27). With a null previous point the cells are the position itself.
    RailVertex prev;
    prev.point = {10, 20, 30};
    EXPECT_EQ(RailVertex::fromText(line14, &prev)->point, Vec3(11, 22.5f, 27));

    // Too few cells give null, while a full line with an unreadable number throws, so callers have
    // two kinds of failure to handle.
    const std::string line12 =
        script_line({"1", "2", "3", "0", "0", "1", "0", "0", "-1", "0", "1", "0"});
    EXPECT_EQ(RailVertex::fromText(line12, nullptr), nullptr);
    EXPECT_EQ(RailVertex::fromText("", nullptr), nullptr);

    const std::string bad =
        script_line({"1", "x", "3", "0", "0", "1", "0", "0", "-1", "0", "1", "0", "0"});
    EXPECT_THROW(RailVertex::fromText(bad, nullptr), eng::ParseError);
}

TEST_F(RailVertexTest, SerializeWritesRoundedCellsAndKeepsTheRecord) {
    RailVertex v;
    v.point = {1, 2.5f, -3};
    v.bezier_f = {0, 0, 1};
    v.bezier_r = {0, 0, -1};
    v.up = {0, 1, 0};
    // The record puts the type in front of the script line's cells, which makes fourteen. Bank and
    // index are not among them.
    EXPECT_EQ(v.Serialize(), "0,1,2.5,-3,0,0,1,0,0,-1,0,1,0,0");

    v.type = RailVertex::RVT_END;
    // The inputs cover the rounding edges: a tiny negative must come out as 0 and not -0, and
    // 0.00125 and 0.00135 are halves at the fourth decimal. The text itself carries seven
    // significant digits, so 1234.5678 ends as 1234.568.
    v.point = {1.23456f, -0.00004f, 0.00125f};
    v.bezier_f = {1e-5f, 0.00135f, 1234.5678f};
    v.degree = 0.123456789f;  // the degree is not rounded
    v.bank = {9, 9, 9};
    v.index = 4;
    EXPECT_EQ(v.Serialize(), "2,1.2346,0,0.0012,0,0.0014,1234.568,0,0,-1,0,1,0,0.1234568");
    // Rounding is done on the way out only; the point in memory keeps its full precision.
    EXPECT_EQ(v.point, Vec3(1.23456f, -0.00004f, 0.00125f));
}

TEST_F(RailVertexTest, SerializeDeserializeRoundTrip) {
    RailVertex v;
    v.type = RailVertex::RVT_ENTERTOELEVATOR;
    v.point = {0.33333f, -7.25f, 100};
    v.bezier_f = {0, 0, 1};
    v.bezier_r = {0.5f, 0, -0.123456f};
    v.up = {0, 1, 0};
    v.degree = 30;
    v.bank = {5, 5, 5};  // not carried: recomputed
    v.index = 3;         // not carried

    // A round trip is exact only for values with at most four decimals: 0.33333 returns as 0.3333
    // and -0.123456 as -0.1235.
    const auto back = RailVertex::Deserialize(v.Serialize());
    EXPECT_EQ(back->type, v.type);
    EXPECT_EQ(back->point, Vec3(0.3333f, -7.25f, 100));
    EXPECT_EQ(back->bezier_r, Vec3(0.5f, 0, -0.1235f));
    EXPECT_EQ(back->degree, 30.0f);
    EXPECT_TRUE(VecNear({-0.0866f, -0.05f, 0}, back->bank, 1e-4f));
    EXPECT_EQ(back->index, 0);
}

TEST_F(RailVertexTest, DeserializeRejectsBadLines) {
    // Unlike fromText, Deserialize has no null result: a short record throws just as a bad number
    // or a type outside 0 to 2 does.
    for (const char* line : {
             "0,1,2,3,0,0,1,0,0,-1,0,1,0",      // 13 cells
             "0,1,2,3,0,0,1,0,0,-1,0,1,0,x",    // not a number
             "0,1,2;5,3,0,0,1,0,0,-1,0,1,0,0",  // not a number
             "3,1,2,3,0,0,1,0,0,-1,0,1,0,0",    // RVT_MAX is no role
             "-1,1,2,3,0,0,1,0,0,-1,0,1,0,0",
             "",
         }) {
        EXPECT_THROW(RailVertex::Deserialize(line), eng::ParseError) << line;
    }
    // Cells past the fourteenth are ignored and the type cell may have spaces around it.
    EXPECT_EQ(RailVertex::Deserialize(" 2 ,1,2,3,0,0,1,0,0,-1,0,1,0,0,extra")->type,
              RailVertex::RVT_END);
}

TEST_F(RailVertexTest, PointWithOneHandle) {
    const RailVertex v({1, 2, 3}, {0, 0, 2});
    EXPECT_EQ(v.point, Vec3(1, 2, 3));
    EXPECT_EQ(v.up, Vec3(0, 1, 0));
    EXPECT_EQ(v.type, RailVertex::RVT_POINT);
    // The rear handle points opposite to the forward one with a fixed length of 0.1, whatever the
    // forward length: (0, 0, 2) gives (0, 0, -0.1).
    EXPECT_TRUE(VecNear({0, 0, -0.1f}, v.bezier_r));
    EXPECT_TRUE(VecNear({-0.1f, 0, 0}, v.bank));

    // Unlike the bank rule the bank turns about the whole handle, rise included.
    const RailVertex steep({0, 0, 0}, {0, 1, 1});
    // Turning (0, 1, 0) by 90 about (0, 0.7071, 0.7071) gives (-0.7071, 0.5, 0.5), then the 0.1
    // scale applies. With the handle flattened the result would be (-0.1, 0, 0).
    EXPECT_TRUE(VecNear({-0.0707107f, 0.05f, 0.05f}, steep.bank));
    // A zero handle has no direction to reverse, so the rear handle must stay zero instead of
    // turning into NaN.
    const RailVertex zero({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(zero.bezier_r, Vec3::zero());
}

TEST_F(RailVertexTest, Rounding) {
    // Halves go to the even digit: 12.5 ten-thousandths become 12 and 13.5 become 14.
    const std::pair<float, float> cases[] = {
        {1.23456f, 1.2346f}, {-0.00004f, 0.0f}, {0.00125f, 0.0012f}, {0.00135f, 0.0014f}};
    for (auto [in, out] : cases) {
        float v = in;
        RailVertex::roundFloat(v);
        EXPECT_EQ(v, out) << in;
    }
    RailVertex v;
    v.bezier_f = {1.23456f, 0, 0};
    v.bezier_r = {0, 0.00135f, 0};
    v.point = {1.23456f, 0, 0};
    // Rounds the two handles in place and leaves the point alone.
    v.roundBezier();
    EXPECT_EQ(v.bezier_f.x, 1.2346f);
    EXPECT_EQ(v.bezier_r.y, 0.0014f);
    EXPECT_EQ(v.point.x, 1.23456f);
}

TEST_F(RailVertexTest, ClonesAreIndependentExceptCommandArrays) {
    RailVertex v;
    v.point = {1, 2, 3};
    const auto vc = v.Clone();
    vc->point.x = 9;
    EXPECT_EQ(v.point.x, 1);

    const auto cam = RailCamera::Create({1, 2, 3}, {4, 5, 6});
    const auto cc = cam->Clone();
    cc->rot.y = 0;
    EXPECT_EQ(cam->rot.y, 5);
    EXPECT_EQ(RailCamera().point, Vec3(0, 5, -14));

    // Clone copies the pointers to the parameter arrays but the point by value. Writing through
    // the copy's param1 therefore changes the original too, while moving the copy does not.
    const auto elevator = RailCommand::CreateElevator({1, 0, 2}, 90, 1.5f);
    const auto copy = elevator->Clone();
    (*copy->param1)[0] = 45;
    copy->point.x = 7;
    EXPECT_EQ((*elevator->param1)[0], 45);
    EXPECT_EQ(elevator->point.x, 1);
}

TEST_F(RailVertexTest, CommandFactories) {
    const auto e = RailCommand::CreateElevator({1, 0, 2}, 90, 1.5f);
    EXPECT_EQ(e->type, RailCommand::RCT_ELEVATOR);
    EXPECT_EQ(e->point, Vec3(1, 0, 2));
    EXPECT_EQ(*e->param1, std::vector<float>{90});
    EXPECT_EQ(*e->param2, std::vector<float>{1.5f});

    // Both splitter values share param1 and param2 stays null, whereas an elevator spreads its two
    // values over both arrays. Code that reads param2 has to look at the type first.
    const auto s = RailCommand::CreateSplitter(0.5f, 0.75f);
    EXPECT_EQ(s->type, RailCommand::RCT_SPLITTER);
    EXPECT_EQ(s->point, Vec3::zero());
    EXPECT_EQ(*s->param1, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(s->param2, nullptr);

    const auto n = RailCommand::CreateEnterElevator(2);
    EXPECT_EQ(n->type, RailCommand::RCT_ENTER);
    EXPECT_EQ(*n->param1, std::vector<float>{2});
    EXPECT_EQ(n->param2, nullptr);

    // A default command already has the elevator type but no arrays, so the type alone does not
    // prove that param1 can be read.
    const RailCommand plain;
    EXPECT_EQ(plain.type, RailCommand::RCT_ELEVATOR);
    EXPECT_EQ(plain.param1, nullptr);
}

}  // namespace
