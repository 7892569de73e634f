/*
 * Checks how a tab-separated course script becomes commands, rails and cameras. Vertex lines add
 * to the current rail, while SWITCH2 and ELEVATOR_ENTER close it and start the next. The fixture
 * holds the three output lists and several tests read into them repeatedly, which works because
 * each read replaces what they held. Bad lines throw a ParseError that gives the line number and
 * leave the lists as filled up to there.
 */
#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "engine/math/NumberText.h"
#include "engine/platform/TextResources.h"
#include "game/model/CourseScript.h"

using eng::Vec3;
using game::RailCommand;
using game::RailVertex;

namespace {

// A plain vertex in 13 cells: point, forward handle, rear handle, up and degree. Unlike a saved
// vertex line, it has no leading type number.
constexpr const char* kVertex = "0\t0\t1\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t0";

class CourseScriptTest : public ModelTest {
  protected:
    // The lists need no clearing between calls, but after a ParseError they hold the part of the
    // script before the bad line.
    void read(const std::string& script) {
        game::read_course_script(script, commands, rails, cameras);
    }
    std::vector<size_t> rail_sizes() const {
        std::vector<size_t> sizes;
        for (const auto& r : rails) sizes.push_back(r.size());
        return sizes;
    }

    game::RailCommandList commands;
    game::RailVertexLists rails;
    game::RailCameraList cameras;
};

std::string lines(std::initializer_list<std::string> ls) {
    std::string s;
    for (const std::string& l : ls) s += l + "\n";
    return s;
}

TEST_F(CourseScriptTest, ReadsTheLayoutInOrder) {
    // The rails come out as 2, 2, 3 and 0 vertices: SWITCH2 closes the first two, each
    // ELEVATOR_ENTER adds an entry vertex of its own before closing, and the last one opens a rail
    // that nothing fills. ELEVATOR_BUILD and CAMERA lines don't touch the rails.
    read(lines({
        ";\tcomment",
        "ELEVATOR_BUILD\t1\t0\t2\t90\t1.5",
        "1\t0\t0\t0.3\t0\t0\t-0.3\t0\t0\t0\t1\t0\t0",
        "3\t-0.5\t0\t1\t0\t0\t-1\t0\t0\t0\t1\t0\t0",
        "SWITCH2\t0.5\t0.75",
        kVertex,
        "ELEVATOR_ENTER\t2",
        kVertex,
        kVertex,
        "ELEVATOR_ENTER\t1",
        "CAMERA\t0\t5\t-14\t20\t0\t0",
        "END",
    }));

    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->type, RailCommand::RCT_ELEVATOR);
    EXPECT_EQ(commands[0]->point, Vec3(1, 0, 2));
    EXPECT_EQ(*commands[0]->param1, std::vector<float>{90});
    EXPECT_EQ(*commands[0]->param2, std::vector<float>{1.5f});
    EXPECT_EQ(commands[1]->type, RailCommand::RCT_SPLITTER);
    EXPECT_EQ(*commands[1]->param1, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(commands[1]->param2, nullptr);

    // The closed last rail leaves an empty list behind.
    EXPECT_EQ(rail_sizes(), (std::vector<size_t>{2, 2, 3, 0}));
    // Points stay offsets as written.
    EXPECT_EQ(rails[0][1]->point, Vec3(3, -0.5f, 0));

    // This vertex was made by "ELEVATOR_ENTER 2": the number becomes the z of both handles, which
    // point the same way, and degree is -1.
    const RailVertex& entry = *rails[1][1];
    EXPECT_EQ(entry.type, RailVertex::RVT_ENTERTOELEVATOR);
    EXPECT_EQ(entry.point, Vec3::zero());
    EXPECT_EQ(entry.bezier_f, Vec3(0, 0, 2));
    EXPECT_EQ(entry.bezier_r, Vec3(0, 0, 2));
    EXPECT_EQ(entry.up, Vec3::zero());
    EXPECT_EQ(entry.bank, Vec3::zero());
    EXPECT_EQ(entry.degree, -1.0f);

    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]->point, Vec3(0, 5, -14));
    EXPECT_EQ(cameras[0]->rot, Vec3(20, 0, 0));
}

TEST_F(CourseScriptTest, RailClosingRules) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<size_t> rails;
        size_t commands;
    };
    // Closing needs a current rail with vertices in it. On an empty rail or before the first one,
    // ELEVATOR_ENTER adds nothing, while SWITCH2 still records its command, hence {1, 0} with 2
    // commands. END neither stops the reading nor closes a rail, so the vertices around it share
    // one rail of 2.
    const Case cases[] = {
        {"only comments", lines({";a", ";\tb"}), {}, 0},
        {"ELEVATOR_ENTER first", lines({"ELEVATOR_ENTER\t1", kVertex}), {1}, 0},
        {"ELEVATOR_ENTER twice",
         lines({kVertex, "ELEVATOR_ENTER\t1", "ELEVATOR_ENTER\t1"}),
         {2, 0},
         0},
        {"SWITCH2 first", lines({"SWITCH2\t1\t1", kVertex}), {1}, 1},
        {"SWITCH2 on empty rail", lines({kVertex, "SWITCH2\t1\t1", "SWITCH2\t1\t1"}), {1, 0}, 2},
        {"after ELEVATOR_ENTER", lines({kVertex, "ELEVATOR_ENTER\t1", kVertex}), {2, 1}, 0},
        {"END in the middle", lines({kVertex, "END", kVertex}), {2}, 0},
        {"END with text is a short vertex line", lines({"END\tx", "END ", kVertex}), {1}, 0},
        {"short and empty lines skipped", lines({"", "1\t2\t3", kVertex}), {1}, 0},
        {"carriage returns",
         std::string(kVertex) + "\r\nELEVATOR_ENTER\t1\r\n" + kVertex + "\r\n",
         {2, 1},
         0},
        {"keyword cell carries text", lines({"ELEVATOR_BUILD here\t0\t0\t0\t0\t1"}), {}, 1},
        {"no final line feed", kVertex, {1}, 0},
    };
    for (const Case& c : cases) {
        read(c.script);
        EXPECT_EQ(rail_sizes(), c.rails) << c.what;
        EXPECT_EQ(commands.size(), c.commands) << c.what;
    }
}

TEST_F(CourseScriptTest, BadKeywordLinesThrowAndKeepWhatWasRead) {
    // A keyword line with too few cells throws, whereas a short vertex line is skipped. 1e39 is
    // beyond the float range of about 3.4e38. The last entry's final cell is 71 zeros, a harmless
    // value, so it is the cell's length that is refused.
    for (const std::string& bad :
         {std::string("ELEVATOR_BUILD\t0\t0\t0\t0"), std::string("SWITCH2\t1"),
          std::string("CAMERA\t0\t5\t-14\t20\t0"), std::string("ELEVATOR_ENTER"),
          std::string("SWITCH2\t1\tone"), std::string("0\t0\t1\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t?"),
          // Numbers the parser reads but no course can use, and cells no number needs.
          std::string("nan\t0\t1\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t0"),
          std::string("0\t0\t1\t0\t0\tinf\t0\t0\t-1\t0\t1\t0\t0"),
          std::string("0\t0\t1\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t-Infinity"),
          std::string("0\t0\t1e39\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t0"),
          std::string("ELEVATOR_BUILD\t0\t0\t0\t0\tnan"),
          std::string("ELEVATOR_BUILD\t-1e39\t0\t0\t0\t1"), std::string("SWITCH2\t1\tinf"),
          std::string("CAMERA\t0\t5\t-14\t20\tnan\t0"), std::string("ELEVATOR_ENTER\tinf"),
          std::string("0\t0\t") + std::string(65, '1') + "\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t0",
          std::string("CAMERA\t0\t5\t-14\t20\t0\t0") + std::string(70, '0')}) {
        try {
            read(lines({"CAMERA\t1\t2\t3\t0\t0\t0", kVertex, bad, kVertex}));
            ADD_FAILURE() << "no error for " << bad;
        } catch (const eng::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
        EXPECT_EQ(cameras.size(), 1u) << bad;
        EXPECT_EQ(rail_sizes(), std::vector<size_t>{1}) << bad;
    }
}

TEST_F(CourseScriptTest, LoadStartsFromEmptyListsAndNamesTheResource) {
    eng::TextResources resources;
    resources.add("test_course", lines({"ELEVATOR_BUILD\t0\t0\t0\t0\t1", kVertex}));
    // Fills the lists with a camera and two vertices, so that anything the load fails to discard
    // would show in the counts below.
    read(lines({"CAMERA\t1\t2\t3\t0\t0\t0", kVertex, kVertex}));

    game::load_course_script(resources, "test_course", commands, rails, cameras);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(rail_sizes(), std::vector<size_t>{1});
    EXPECT_TRUE(cameras.empty());

    // An unknown name throws only after the lists were emptied, so a caller that wants to keep its
    // course on failure must load into other lists.
    EXPECT_THROW(game::load_course_script(resources, "no_such_course", commands, rails, cameras),
                 eng::ResourceNotFound);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(rails.empty());
}

TEST_F(CourseScriptTest, BankCarriesAcrossLoads) {
    read(lines({"0\t0\t1\t0\t0\t1\t0\t0\t-1\t0\t1\t0\t30"}));
    // Copied by value, since the next read replaces the rails.
    const Vec3 bank = rails[0][0]->bank;
    // Forward and up are both (0, 1, 0) here, so they give no sideways direction to bank towards.
    // The vertex takes over the last bank from RailVertex::prev_bank, which a new read doesn't
    // reset.
    read(lines({"0\t1\t0\t0\t1\t0\t0\t-1\t0\t0\t1\t0\t0"}));
    EXPECT_EQ(rails[0][0]->bank, bank);
}

}  // namespace
