#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ModelTestUtil.h"
#include "game/model/CourceData.h"

using game::CourceData;
using game::RailVertex;

namespace {

constexpr const char* kLists = "<rail_command/><rail_vertex_list_str/><rail_cam_list/>";

std::string document(const std::string& inside) {
    return "<CourceData>" + inside + "</CourceData>";
}

// Texts that the writer once changed on the way back: a carriage return came back as a
// line feed, a name of blanks as no name.
TEST_F(ModelTest, WrittenDocumentReadsBackAsTheSameText) {
    struct Case {
        std::string name_xml;
        std::string name;
    };
    const Case cases[] = {
        {"a&#13;b", "a\rb"}, {"&#13;&#10;", "\r\n"}, {" ", " "},
        {"\t \n", "\t \n"},  {"slot3", "slot3"},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto data =
            CourceData::from_document(document("<name>" + c.name_xml + "</name>" + kLists), &why);
        ASSERT_TRUE(data) << why;
        EXPECT_EQ(data->name, c.name) << c.name_xml;
        const auto back = CourceData::from_document(CourceData::to_document(*data), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->name, c.name) << c.name_xml;
    }
}

// A vertex line with values near the float range once saved as "Infinity", which the next
// load refuses: the course was lost on its first save.
TEST_F(ModelTest, HugeVertexValuesSurviveASave) {
    const std::string line = "0,1e35,-3.4028235e38,0,1,0,0,-1,0,0,0,1,0,0";
    std::string why;
    const auto data = CourceData::from_document(
        document("<rail_command/><rail_vertex_list_str><ArrayOfString><string>" + line +
                 "</string></ArrayOfString></rail_vertex_list_str><rail_cam_list/>"),
        &why);
    ASSERT_TRUE(data) << why;

    TempDir dir;
    CourceData::set_folder(dir.path());
    CourceData::save(0, data->getCommanList(), data->getVertexList(), *data->rail_cam_list);
    const auto loaded = CourceData::read_document(CourceData::slot_path(0), &why);
    CourceData::set_folder(".");
    ASSERT_TRUE(loaded) << why;
    const game::RailVertexPtr v = loaded->getVertexList().at(0).at(0);
    EXPECT_NEAR(v->point.x, 1e35f, 1e29f);
    EXPECT_TRUE(std::isfinite(v->point.y));
    EXPECT_NEAR(v->point.y, -std::numeric_limits<float>::max(), 1e33f);
}

}  // namespace
