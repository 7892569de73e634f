#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ModelTestUtil.h"
#include "game/model/CourceData.h"
#include "game/model/RailCamera.h"
#include "game/model/SlotWrite.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A course of one camera and `rails` empty rails: cheap to build, and its size is set by
// the rail count (each an "<ArrayOfString />" line, four bytes longer when indented).
CourceData course_with_empty_rails(int slot, size_t rails) {
    CourceData data = CourceData::from_lists(slot, {}, {}, {RailCamera::Create({0, 5, -14}, {})});
    data.rail_vertex_list_str->resize(rails);
    return data;
}

class SlotWriteTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        CourceData::set_folder(dir.path());
    }
    void TearDown() override { CourceData::set_folder("."); }

    fs::path document() const { return CourceData::slot_path(kSlot); }
    fs::path picture() const { return CourceData::thumbnail_path(kSlot); }
    // Everything in the folder but the slot's two files: what a write left behind.
    std::vector<std::string> strays() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            if (e.path() != document() && e.path() != picture()) {
                names.push_back(e.path().filename().string());
            }
        }
        return names;
    }

    static constexpr int kSlot = 2;
    TempDir dir;
    const CourceData small = course_with_empty_rails(kSlot, 1);
    const CourceData other = course_with_empty_rails(kSlot, 3);
};

TEST_F(SlotWriteTest, WritesTheDocumentWithItsPictureOrWithoutOne) {
    write_slot(kSlot, small, "first picture");
    EXPECT_EQ(read_bytes(document()), CourceData::to_document(small));
    EXPECT_EQ(read_bytes(picture()), "first picture");

    // A course without a picture takes the old one away with the old course.
    write_slot(kSlot, other, std::nullopt);
    EXPECT_EQ(read_bytes(document()), CourceData::to_document(other));
    EXPECT_FALSE(fs::exists(picture()));
    EXPECT_TRUE(strays().empty());
}

// Whichever of the two files cannot take its place, the slot keeps its old course and its
// old picture: a document replaced while the save reports failure would lose the course.
TEST_F(SlotWriteTest, WhenEitherFileCannotTakeItsPlaceBothOldFilesStay) {
    struct Case {
        const char* what;
        bool document_is_folder;
        std::optional<std::string> new_picture;
    };
    const Case cases[] = {
        {"the picture's place is a folder", false, "new picture"},
        {"the document's place is a folder", true, "new picture"},
        {"the document's place is a folder, no new picture", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(document());
        fs::remove_all(picture());
        if (c.document_is_folder) {
            fs::create_directories(document() / "inside");
            eng::write_file_atomically(picture(), "old picture");
        } else {
            write_slot(kSlot, small, "old picture");
            fs::remove(picture());
            fs::create_directories(picture() / "inside");
        }
        const std::string old_document = read_bytes(document());

        EXPECT_THROW(write_slot(kSlot, other, c.new_picture), std::runtime_error);

        EXPECT_EQ(fs::is_directory(document()), c.document_is_folder);
        EXPECT_EQ(fs::is_directory(picture()), !c.document_is_folder);
        if (c.document_is_folder) {
            EXPECT_EQ(read_bytes(picture()), "old picture");
        } else {
            EXPECT_EQ(read_bytes(document()), old_document);
        }
        EXPECT_TRUE(strays().empty()) << strays().front();
    }
}

// A course read from a document written without indentation can be too large for the
// limit once indented. The slot is then written without indentation, and only a course
// too large even so is refused, leaving the old files.
TEST_F(SlotWriteTest, ADocumentTooLargeIndentedIsWrittenCompactAndLoadsAgain) {
    constexpr size_t kLimit = CourceData::kMaxDocumentBytes;
    const CourceData fits_compact = course_with_empty_rails(kSlot, kLimit / 19);
    ASSERT_GT(CourceData::to_document(fits_compact).size(), kLimit);
    ASSERT_LE(CourceData::to_document(fits_compact, false).size(), kLimit);

    write_slot(kSlot, fits_compact, "picture");
    const std::optional<CourceData> back = CourceData::load(kSlot);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rail_vertex_list_str->size(), kLimit / 19);
    EXPECT_EQ(read_bytes(document()), CourceData::to_document(fits_compact, false));

    const CourceData too_large = course_with_empty_rails(kSlot, kLimit / 17);
    ASSERT_GT(CourceData::to_document(too_large, false).size(), kLimit);
    const std::string before = read_bytes(document());
    try {
        write_slot(kSlot, too_large, "another picture");
        ADD_FAILURE() << "a document over the limit was written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_bytes(document()), before);
    EXPECT_EQ(read_bytes(picture()), "picture");
}

}  // namespace
}  // namespace game
