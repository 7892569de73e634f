/*
 * Checks the XML form of a course: what save writes for a slot, what load and read_document
 * accept, and what they refuse. Most tests start from golden_course(), which is built in memory,
 * or from golden_slot3.xml, which holds the same course as text, and end in expect_golden_lists().
 * The slot folder is static state of CourceData, so the fixture points it at its own temporary
 * folder before each test and puts it back afterwards. Refused documents give an empty result,
 * while a failed write throws and has to leave the old slot file in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "ModelTestUtil.h"
#include "engine/core/FileSizeLimit.h"
#include "engine/platform/DataFolder.h"
#include "game/model/CourceData.h"

using eng::Vec3;
using game::CourceData;
using game::RailCamera;
using game::RailCommand;
using game::RailVertex;

namespace {

struct Course {
    game::RailCommandList commands;
    game::RailVertexLists rails;
    game::RailCameraList cameras;
};

// Leaves bank unset, because it is no part of the saved vertex. The saved line holds 14 numbers:
// type, point, both handles, up and degree. Loading works bank out again, which
// expect_golden_lists() checks.
game::RailVertexPtr vertex(RailVertex::enumRailVertexType type, Vec3 point, Vec3 f, Vec3 r, Vec3 up,
                           float degree) {
    auto v = std::make_shared<RailVertex>();
    v->type = type;
    v->point = point;
    v->bezier_f = f;
    v->bezier_r = r;
    v->up = up;
    v->degree = degree;
    return v;
}

// The course of tests/data/model/golden_slot3.xml.
Course golden_course() {
    Course c;
    // The values exercise number formatting: a plain fraction, a negative zero whose sign must
    // survive, and a number small enough to be written with an exponent.
    c.commands.push_back(RailCommand::CreateElevator({0.05f, -0.0f, 1e-05f}, 90, 1.5f));
    c.commands.push_back(RailCommand::CreateSplitter(0.5f, 0.75f));
    c.rails.push_back(
        {vertex(RailVertex::RVT_POINT, {1, 2.5f, -3}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, 0),
         vertex(RailVertex::RVT_END, {1.23456f, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 30)});
    // An empty rail between two filled ones has to keep its place, or the rail after it would move
    // from index 2 to 1.
    c.rails.emplace_back();
    c.rails.push_back(
        {vertex(RailVertex::RVT_POINT, {0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, -0.0f),
         vertex(RailVertex::RVT_ENTERTOELEVATOR, {0, 0, 0}, {0, 0, 1.5f}, {0, 0, 1.5f}, {0, 0, 0},
                -1)});
    // The float just above 1 shows that camera numbers are written with enough digits to come back
    // exactly. Vertex numbers are not: 1.23456 above comes back as 1.2346.
    c.cameras.push_back(RailCamera::Create({0, 5, -14}, {20, std::nextafter(1.0f, 2.0f), 0}));
    return c;
}

class CourceDataTest : public ModelTest {
  protected:
    // The base class goes first and resets RailVertex::prev_bank, so banks computed here don't
    // depend on the tests that ran before.
    void SetUp() override {
        ModelTest::SetUp();
        CourceData::set_folder(dir.path());
    }
    // The folder setting outlives the fixture, so it must not go on naming this test's temporary
    // folder.
    void TearDown() override { CourceData::set_folder("."); }

    void save(int slot, const Course& c) { CourceData::save(slot, c.commands, c.rails, c.cameras); }
    // Writes raw text into a slot, past CourceData's own writer, so that a test can plant a
    // document that save would not produce.
    void put(int slot, const std::string& text) {
        eng::write_file_atomically(CourceData::slot_path(slot), text);
    }

    TempDir dir;
};

// Compares bytes rather than parsed values, so indentation, line ends, element order and number
// formatting are all part of the format. A deliberate change to the writer needs a new golden
// file.
TEST_F(CourceDataTest, SavedDocumentMatchesTheHandWrittenOneByteForByte) {
    EXPECT_TRUE(CourceData::save(3, golden_course().commands, golden_course().rails,
                                 golden_course().cameras));
    EXPECT_EQ(read_bytes(dir.path() / "slot3.xml"), read_bytes(test_data("golden_slot3.xml")));
}

// An ASSERT in here leaves only this helper, and the calling test runs on. Callers therefore check
// that the data exists before they pass it in.
void expect_golden_lists(const CourceData& data) {
    // The name comes from the document and not from the slot it was read from: VersionIsNotChecked
    // puts the same text into slot 0 and still expects slot3.
    EXPECT_EQ(data.name, "slot3");
    // Vertices are stored as text lines in rail_vertex_list_str. This older-looking member stays
    // null after a load, and getVertexList() is the way to the rails.
    EXPECT_FALSE(data.rail_vertex_list);

    const game::RailCommandList commands = data.getCommanList();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->type, RailCommand::RCT_ELEVATOR);
    EXPECT_EQ(commands[0]->point, Vec3(0.05f, 0, 1e-05f));
    // Negative zero equals zero, so the comparison above cannot tell whether the sign was kept.
    EXPECT_TRUE(std::signbit(commands[0]->point.y));
    EXPECT_EQ(*commands[0]->param1, std::vector<float>{90});
    EXPECT_EQ(*commands[0]->param2, std::vector<float>{1.5f});
    EXPECT_EQ(commands[1]->type, RailCommand::RCT_SPLITTER);
    EXPECT_EQ(*commands[1]->param1, (std::vector<float>{0.5f, 0.75f}));
    // A splitter keeps both of its numbers in param1, and its param2 is a null pointer, not an
    // empty array.
    EXPECT_EQ(commands[1]->param2, nullptr);

    const game::RailVertexLists rails = data.getVertexList();
    ASSERT_EQ(rails.size(), 3u);
    ASSERT_EQ(rails[0].size(), 2u);
    EXPECT_TRUE(rails[1].empty());
    ASSERT_EQ(rails[2].size(), 2u);
    EXPECT_EQ(rails[0][1]->type, RailVertex::RVT_END);
    EXPECT_EQ(rails[0][1]->point, Vec3(1.2346f, 0, 0));
    EXPECT_EQ(rails[0][1]->degree, 30.0f);
    // Bank is 0.1 long and turned by the vertex's 30 degrees: forward is x and up is y, so y is
    // -0.1 * sin 30 = -0.05 and z is 0.1 * cos 30 = 0.0866.
    EXPECT_TRUE(VecNear({0, -0.05f, 0.0866f}, rails[0][1]->bank, 1e-4f));
    EXPECT_EQ(rails[2][1]->type, RailVertex::RVT_ENTERTOELEVATOR);

    ASSERT_TRUE(data.rail_cam_list);
    ASSERT_EQ(data.rail_cam_list->size(), 1u);
    EXPECT_EQ((*data.rail_cam_list)[0]->rot, Vec3(20, std::nextafter(1.0f, 2.0f), 0));
}

TEST_F(CourceDataTest, SaveThenLoad) {
    save(3, golden_course());
    const auto data = CourceData::load(3);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->version, 100);
    expect_golden_lists(*data);
}

TEST_F(CourceDataTest, ReadsOtherOrderUnknownElementsAndComments) {
    std::string why;
    const auto data = CourceData::read_document(test_data("reordered_slot3.xml"), &why);
    ASSERT_TRUE(data) << why;
    EXPECT_EQ(data->version, 100);
    expect_golden_lists(*data);
}

TEST_F(CourceDataTest, VersionIsNotChecked) {
    const std::string golden = read_bytes(test_data("golden_slot3.xml"));
    const std::string line = "  <version>100</version>\n";
    // Without this guard, a golden file laid out differently would make the replace below throw
    // for a position that was not found.
    ASSERT_NE(golden.find(line), std::string::npos);
    for (const std::string version : {"  <version>1</version>\n", ""}) {
        std::string doc = golden;
        doc.replace(doc.find(line), line.size(), version);
        put(0, doc);
        const auto data = CourceData::load(0);
        ASSERT_TRUE(data) << version;
        // A missing version element reads as 0 and is no error, unlike a missing list element,
        // which makes the load fail.
        EXPECT_EQ(data->version, version.empty() ? 0 : 1);
        expect_golden_lists(*data);
    }
}

// Empty lists must still be written as elements, since a document that lacks one of the three is
// refused on load.
TEST_F(CourceDataTest, EmptyCourseWritesEmptyElements) {
    save(0, {});
    const std::string doc = read_bytes(dir.path() / "slot0.xml");
    EXPECT_NE(doc.find("  <rail_command />\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("  <rail_vertex_list_str />\n"), std::string::npos);
    EXPECT_NE(doc.find("  <rail_cam_list />\n"), std::string::npos);
    EXPECT_EQ(doc.find("rail_vertex_list>"), std::string::npos);

    const auto data = CourceData::load(0);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->getCommanList().empty());
    EXPECT_TRUE(data->getVertexList().empty());
    EXPECT_TRUE(data->rail_cam_list->empty());
}

// The slot first holds the golden course, with two commands and three rails. After the save just
// one command and no rails are left, so save replaces the document and merges nothing, and it
// names the course after the slot.
TEST_F(CourceDataTest, SlotNameAndReplacedExchangeFile) {
    put(5, read_bytes(test_data("golden_slot3.xml")));
    Course c;
    c.commands.push_back(RailCommand::CreateElevator({4, 0, 4}, 0, 1));
    c.cameras.push_back(std::make_shared<RailCamera>());
    save(5, c);

    const auto data = CourceData::load(5);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "slot5");
    EXPECT_EQ(data->getCommanList().size(), 1u);
    EXPECT_EQ(data->rail_cam_list->size(), 1u);
    EXPECT_TRUE(data->getVertexList().empty());
}

TEST_F(CourceDataTest, CommandListSharesArraysWithTheRecord) {
    // What getCommanList hands out shares the arrays of the loaded record.
    save(1, golden_course());
    const auto data = CourceData::load(1);
    ASSERT_TRUE(data);
    // The list is a new one, but its param1 points at the record's array: writing 12 over the 90
    // here shows up in rail_command too. A caller that wants to edit freely has to copy the
    // arrays.
    const auto commands = data->getCommanList();
    (*commands[0]->param1)[0] = 12;
    EXPECT_EQ((*(*data->rail_command)[0].param1)[0], 12);
}

TEST_F(CourceDataTest, BadDocumentsLoadAsNone) {
    const std::string golden = read_bytes(test_data("golden_slot3.xml"));
    // Changes the first match only. If the text is absent, the EXPECT names it, since the
    // unchanged golden document would load and give a confusing failure later. ASSERT can't be
    // used in a lambda that returns a value.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string doc = golden;
        const size_t at = doc.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) doc.replace(at, from.size(), to);
        return doc;
    };
    const auto without = [&](const std::string& element) {
        std::string doc = golden;
        const size_t from = doc.find("  <" + element + ">");
        const std::string end = "</" + element + ">\n";
        const size_t to = doc.find(end, from);
        doc.erase(from, to + end.size() - from);
        return doc;
    };
    std::string renamed_root = golden;
    // Renames the opening and closing tags alike, so the document stays well formed and only its
    // root is wrong. The loop ends because the new word doesn't contain the old one.
    for (size_t at; (at = renamed_root.find("CourceData")) != std::string::npos;) {
        renamed_root.replace(at, 10, "CourseData");
    }
    const std::string rail = "<string>0,1,2.5,-3,0,0,1,0,0,-1,0,1,0,0</string>";
    std::string many_commands = "<rail_command>";
    // Running to <= makes one command more than the limit, and the golden file's own two follow
    // them. Each is a valid splitter, so only the count is at fault.
    for (size_t i = 0; i <= CourceData::kMaxCommands; ++i) {
        many_commands +=
            "<RailCommandSerializable><type>RCT_SPLITTER</type><param1><float>1</float>"
            "<float>1</float></param1></RailCommandSerializable>";
    }
    std::string many_vertices = "<ArrayOfString>";
    for (size_t i = 0; i <= CourceData::kMaxVertices; ++i)
        many_vertices += "<string>0,0,0,0,0,0,1,0,0,0,0,1,0,0</string>";
    many_vertices += "</ArrayOfString>";

    // Apart from the first two, each document is the golden one with a single change, so a failing
    // case points at one rule. The padding in the last case is blanks after the root, which XML
    // allows, so only the length counts against it.
    const struct {
        const char* what;
        std::string doc;
    } cases[] = {
        {"empty file", ""},
        {"not XML", "slot3"},
        {"not well formed", golden.substr(0, golden.size() - 3)},
        {"other root", renamed_root},
        {"no rail_command", without("rail_command")},
        {"no rail_vertex_list_str", without("rail_vertex_list_str")},
        {"no rail_cam_list", without("rail_cam_list")},
        {"short vertex line", replaced(rail, "<string>0,1,2.5,-3</string>")},
        {"vertex line with a letter",
         replaced(rail, "<string>0,1,2.5,-3,0,0,1,0,0,-1,0,1,0,a</string>")},
        {"vertex type 7", replaced(rail, "<string>7,1,2.5,-3,0,0,1,0,0,-1,0,1,0,0</string>")},
        {"NaN point in a vertex",
         replaced(rail, "<string>0,NaN,2.5,-3,0,0,1,0,0,-1,0,1,0,0</string>")},
        {"INF handle in a vertex",
         replaced(rail, "<string>0,1,2.5,-3,0,0,INF,0,0,-1,0,1,0,0</string>")},
        {"INF command point", replaced("<x>0.05</x>", "<x>INF</x>")},
        {"NaN parameter", replaced("<float>0.75</float>", "<float>NaN</float>")},
        {"-INF camera", replaced("<x>20</x>", "<x>-INF</x>")},
        {"text in a number", replaced("<x>20</x>", "<x>twenty</x>")},
        {"bad version", replaced("<version>100</version>", "<version>1.5</version>")},
        {"unknown command type", replaced("RCT_SPLITTER", "RCT_LOOP")},
        {"command type by number", replaced("RCT_SPLITTER", "1")},
        {"splitter with one handle", replaced("        <float>0.75</float>\n", "")},
        {"elevator without param2",
         replaced("<param2>\n        <float>1.5</float>\n      </param2>", "")},
        {"too many commands", replaced("<rail_command>", many_commands)},
        {"too many vertices (a file that long is over the size limit too)",
         replaced("<ArrayOfString />", many_vertices)},
        {"DOCTYPE with an entity",
         replaced(
             "<CourceData ",
             "<!DOCTYPE CourceData [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<CourceData ")},
        {"larger than the limit", golden + std::string(CourceData::kMaxDocumentBytes, ' ')},
    };
    for (const auto& c : cases) {
        put(2, c.doc);
        // Declared inside the loop so that a reason left by an earlier case cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_FALSE(CourceData::read_document(CourceData::slot_path(2), &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_FALSE(CourceData::load(2)) << c.what;
    }
    EXPECT_FALSE(CourceData::load(4)) << "missing file";
}

TEST_F(CourceDataTest, GetText) {
    EXPECT_EQ(CourceData::getText(3), "");
    save(3, golden_course());
    const std::string golden = read_bytes(test_data("golden_slot3.xml"));
    // The saved file starts with the three-byte UTF-8 byte-order mark, which getText drops. For a
    // slot without a file it returns an empty string.
    EXPECT_EQ(CourceData::getText(3), golden.substr(3)) << "the text without the byte-order mark";
}

// A write that fails part-way must leave the slot's previous document readable.
class FailedWriteTest : public CourceDataTest {
  protected:
    Course big_course() {
        Course c = golden_course();
        // Each repeated vertex line takes at least 48 bytes, so 200 of them add over 9,000, far
        // more than the 100 spare bytes in DiskFullKeepsOldDocument. Sharing one vertex is enough,
        // as save only needs to read it.
        for (int i = 0; i < 200; ++i) c.rails[0].push_back(c.rails[0][0]);
        return c;
    }
    void expect_old_document_kept() {
        const auto data = CourceData::load(3);
        ASSERT_TRUE(data);
        expect_golden_lists(*data);
        // Besides the old content, the folder must hold nothing but the slot file: a failed save
        // may not leave a partly written file behind.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            EXPECT_EQ(entry.path().filename(), "slot3.xml") << "left behind: " << entry.path();
        }
    }
};

TEST_F(FailedWriteTest, DiskFullKeepsOldDocument) {
    if (!eng::test::FileSizeLimit::available()) GTEST_SKIP() << "no file size limits here";
    save(3, golden_course());
    const std::uintmax_t old_size = std::filesystem::file_size(dir.path() / "slot3.xml");

    {
        // The write fails part-way, as on a full disk.
        const eng::test::FileSizeLimit limit(old_size + 100);
        EXPECT_THROW(save(3, big_course()), std::runtime_error);
    }

    expect_old_document_kept();
}

TEST_F(FailedWriteTest, ReadOnlyFolderKeepsOldDocument) {
    // The permission bits don't bind root, so the save would succeed and the test would fail for
    // no good reason.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    save(3, golden_course());
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_THROW(save(3, big_course()), std::runtime_error);
    // Write permission has to return before the temporary folder can be emptied. EXPECT_THROW
    // above doesn't leave the test on failure, so this line is reached either way.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    expect_old_document_kept();
}

}  // namespace
