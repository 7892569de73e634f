/*
 * Checks how a course slot is saved: the part of the screen used for the thumbnail, and the
 * writing of the XML document with a JPEG beside it. The slot tests work in a temporary folder
 * with the map4 course, write through write_course_slot and read the files back. The failure test
 * limits the file size to make a write break off at a chosen point.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileSizeLimit.h"
#include "engine/core/TempDir.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextResources.h"
#include "engine/render/image/Image.h"
#include "game/editor/SlotSave.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"
#include "game/model/RailCamera.h"
#include "game/model/RailVertex.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The width is height * 4 / 3 and x is half of what remains: 1080 gives 1440, and (1920 - 1440) /
// 2 = 240. At 600 x 800 the width is 1066, so x becomes -233 and the area reaches past both edges.
TEST(SlotSaveTest, ThumbnailIsTheCentredFourByThreeAtFullHeight) {
    struct Case {
        int w, h;
        eng::Rect expected;
    };
    const Case cases[] = {
        {1920, 1080, {240, 0, 1440, 1080}},
        {960, 540, {120, 0, 720, 540}},
        {1024, 768, {0, 0, 1024, 768}},
        // Narrower than 4:3: wider than the screen, centred (integer division as written).
        {600, 800, {-233, 0, 1066, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const eng::Rect r = thumbnail_area(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

class WriteCourseSlotTest : public testing::Test {
  protected:
    void SetUp() override {
        // prev_bank and the course folder are static and outlive a test, so they are set here
        // before the course loads. TearDown puts the folder back.
        RailVertex::prev_bank = eng::Vec3::zero();
        CourceData::set_folder(dir.path());
        load_course_script(eng::TextResources{}, "map4", cmd, rails, cams);
    }
    void TearDown() override { CourceData::set_folder("."); }

    static eng::Image picture(int w, int h, uint8_t shade) {
        eng::Image img(w, h, 3);
        for (auto& b : img.data()) b = shade;
        return img;
    }
    std::string bytes(const fs::path& p) const {
        std::string s;
        eng::read_file(p, s);
        return s;
    }

    eng::test::TempDir dir;
    RailCommandList cmd;
    RailVertexLists rails;
    RailCameraList cams;
};

TEST_F(WriteCourseSlotTest, WritesTheDocumentAndTheThumbnailBesideIt) {
    write_course_slot(2, picture(64, 48, 200), cmd, rails, cams);
    const auto loaded = CourceData::load(2);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getCommanList().size(), cmd.size());
    EXPECT_EQ(loaded->getVertexList().size(), rails.size());
    const eng::Image jpg = eng::read_jpeg(dir.path() / "slot2.jpg");
    EXPECT_EQ(jpg.width(), 64);
    EXPECT_EQ(jpg.height(), 48);
    // JPEG is lossy, so the shade may be off by a little.
    EXPECT_NEAR(jpg.pixel(10, 10)[1], 200, 3);
}

// A write that fails, for the document or for the thumbnail, leaves both old files.
TEST_F(WriteCourseSlotTest, AFailedWriteKeepsTheOldDocumentAndThumbnail) {
    RailCommandList small_cmd;
    RailVertexLists small_rails;
    RailCameraList small_cams{RailCamera::Create({0, 5, -14}, {0, 0, 0})};
    // Writes the old files first, from a course and picture unlike the new ones, so that a
    // replaced file would show.
    write_course_slot(4, picture(8, 6, 50), small_cmd, small_rails, small_cams);
    const std::string old_doc = bytes(dir.path() / "slot4.xml");
    const std::string old_jpg = bytes(dir.path() / "slot4.jpg");
    const std::string map4_doc =
        CourceData::to_document(CourceData::from_lists(4, cmd, rails, cams));

    struct Case {
        const char* what;
        std::uintmax_t limit;
    };
    // The thumbnail of a noisy picture is far bigger than map4's document.
    eng::Image noisy(640, 480, 3);
    // A pattern that compresses badly makes the JPEG large. The remainder stays below 251 and fits
    // in a byte.
    for (size_t i = 0; i < noisy.data().size(); ++i) noisy.data()[i] = uint8_t(i * 7919 % 251);
    const std::string noisy_jpg = eng::encode_jpeg(noisy);
    // The second case relies on this: a limit just above the document's size must still be too
    // small for the thumbnail.
    ASSERT_GT(noisy_jpg.size(), map4_doc.size());
    const Case cases[] = {
        {"the document does not fit", map4_doc.size() / 2},
        {"the document fits, the thumbnail does not", map4_doc.size() + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const eng::test::FileSizeLimit limit(c.limit);
            EXPECT_THROW(write_course_slot(4, noisy, cmd, rails, cams), std::runtime_error);
        }
        EXPECT_EQ(bytes(dir.path() / "slot4.xml"), old_doc);
        EXPECT_EQ(bytes(dir.path() / "slot4.jpg"), old_jpg);
    }
}

}  // namespace
}  // namespace game
