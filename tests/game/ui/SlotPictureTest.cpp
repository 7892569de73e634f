#include <filesystem>
#include <optional>
#include <string>

#include "DialogTestUtil.h"
#include "engine/core/Background.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/image/ProgressiveJpeg.h"
#include "engine/render/image/Image.h"
#include "engine/ui/UiImage.h"
#include "game/model/CourceData.h"

namespace game::test {
namespace {

std::string jpeg(int width, int height) {
    eng::Image img(width, height, 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) img.pixel(x, y)[0] = static_cast<uint8_t>(x * 7 + y);
    }
    return eng::encode_jpeg(img);
}

// The same picture, its header claiming 20000 x 20000 pixels (over a gigabyte decoded).
std::string hostile_jpeg() {
    std::string bytes = jpeg(40, 30);
    const size_t sof = bytes.find("\xFF\xC0");  // height at +5, width at +7, big-endian
    for (size_t at : {sof + 5, sof + 7}) {
        bytes[at] = static_cast<char>(20000 >> 8);
        bytes[at + 1] = static_cast<char>(20000 & 0xFF);
    }
    return bytes;
}

class SlotPictureTest : public DialogTest {
  protected:
    void put_course(int slot) { eng::write_file_atomically(CourceData::slot_path(slot), "x"); }
    void put_picture(int slot, const std::string& bytes) {
        eng::write_file_atomically(CourceData::thumbnail_path(slot), bytes);
    }
    // Opens the chooser; with `decoded`, also waits for the pictures it decodes.
    void open_load(bool decoded = true) {
        CanvasDialogSave::DialogParam(
            engine_, "Load from", false, [this](std::int32_t s) { answer_ = s; }, true);
        open();
        if (decoded) engine_.background().drain();
    }
    eng::Node* row(int slot) { return CanvasDialogSave::search(toggle_name(slot)); }
    static std::string toggle_name(int slot) { return "ToggleSlot" + std::to_string(slot + 1); }
    eng::UiImage* picture(int slot) {
        eng::Node* n = row(slot) ? row(slot)->find_child("Picture") : nullptr;
        return n ? n->get_component<eng::UiImage>() : nullptr;
    }
    // The placeholder's caption while it is shown, else none.
    std::optional<std::string> placeholder(int slot) {
        eng::Node* n = row(slot) ? row(slot)->find_child("Placeholder") : nullptr;
        if (!n || !n->active_self()) return std::nullopt;
        return n->get_component_in_children<eng::Text>()->text();
    }

    std::int32_t answer_ = -2;
};

TEST_F(SlotPictureTest, EachSlotShowsItsPictureOrThePlaceholder) {
    constexpr int kSlot = 2;
    struct Case {
        const char* what;
        bool course;
        std::optional<std::string> picture_file;  // bytes, or none for no file
        int width, height;                        // the picture shown; 0: the placeholder
        const char* caption;                      // the placeholder's
    };
    const std::string good = jpeg(800, 600);
    const Case cases[] = {
        {"saved with a picture, decoded small", true, good, 400, 300, nullptr},
        {"a picture smaller than that keeps its size", true, jpeg(160, 120), 160, 120, nullptr},
        {"empty slot", false, std::nullopt, 0, 0, "Empty"},
        {"a picture left behind by no course", false, good, 0, 0, "Empty"},
        {"missing picture", true, std::nullopt, 0, 0, "No picture"},
        {"corrupt picture", true, std::string(3000, '\x5A'), 0, 0, "No picture"},
        {"picture cut short", true, good.substr(0, good.size() / 2), 0, 0, "No picture"},
        {"empty picture file", true, std::string(), 0, 0, "No picture"},
        {"oversized header", true, hostile_jpeg(), 0, 0, "No picture"},
        {"a scan repeated 20,000 times", true, eng::test::progressive_jpeg(1024, 1024, 20000), 0, 0,
         "No picture"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(CourceData::slot_path(kSlot));
        std::filesystem::remove(CourceData::thumbnail_path(kSlot));
        if (c.course) put_course(kSlot);
        if (c.picture_file) put_picture(kSlot, *c.picture_file);
        engine_.log().clear();
        open_load();

        ASSERT_NE(picture(kSlot), nullptr) << c.what;
        EXPECT_EQ(text_of(toggle_name(kSlot).c_str()), "Slot 3") << c.what;  // the name stays
        if (c.width) {
            const auto& shown = picture(kSlot)->picture;
            ASSERT_NE(shown, nullptr) << c.what;
            EXPECT_TRUE(picture(kSlot)->visible) << c.what;
            EXPECT_EQ(shown->width(), c.width) << c.what;
            EXPECT_EQ(shown->height(), c.height) << c.what;
            EXPECT_EQ(placeholder(kSlot), std::nullopt) << c.what;
        } else {
            EXPECT_EQ(picture(kSlot)->picture, nullptr) << c.what;
            EXPECT_FALSE(picture(kSlot)->visible) << c.what;
            EXPECT_EQ(placeholder(kSlot), c.caption) << c.what;
        }
        EXPECT_EQ(engine_.log().count(eng::LogLevel::Error), 0) << c.what;

        // Whatever the picture, the slot is chosen as before.
        ASSERT_TRUE(toggle(kSlot)->click()) << c.what;
        click("Button_OK");
        EXPECT_EQ(answer_, kSlot) << c.what;
        EXPECT_FALSE(loaded("DialogSave")) << c.what;
    }
}

// The chooser is there at once, each row with its name and a blank placeholder; the
// pictures, decoded away from the frame, come in as they are ready.
TEST_F(SlotPictureTest, TheChooserOpensBeforeItsPicturesAreDecoded) {
    for (int slot : {0, 3}) {
        put_course(slot);
        put_picture(slot, jpeg(160, 120));
    }
    open_load(false);
    ASSERT_TRUE(loaded("DialogSave"));
    for (int slot : {0, 3}) {
        EXPECT_EQ(text_of(toggle_name(slot).c_str()), "Slot " + std::to_string(slot + 1));
        EXPECT_EQ(picture(slot)->picture, nullptr);
        EXPECT_EQ(placeholder(slot), "");
    }
    EXPECT_EQ(placeholder(1), "Empty");  // known without decoding anything

    engine_.background().drain();
    for (int slot : {0, 3}) {
        ASSERT_NE(picture(slot)->picture, nullptr);
        EXPECT_EQ(picture(slot)->picture->width(), 160);
        EXPECT_EQ(placeholder(slot), std::nullopt);
    }
}

// A picture still being decoded when the chooser closes is dropped; the next chooser
// decodes its own.
TEST_F(SlotPictureTest, AChooserClosedBeforeItsPicturesCameInIsLeftAlone) {
    put_course(0);
    put_picture(0, jpeg(160, 120));
    open_load(false);
    click("Button_Cancel");
    engine_.background().drain();
    engine_.run_frames(2);
    EXPECT_FALSE(loaded("DialogSave"));
    open_load();
    ASSERT_NE(picture(0)->picture, nullptr);
    EXPECT_EQ(picture(0)->picture->width(), 160);
}

TEST_F(SlotPictureTest, PicturesAreReadOnceWhenTheChooserOpens) {
    put_course(0);
    put_picture(0, jpeg(160, 120));
    open_load();
    const auto shown = picture(0)->picture;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(picture(CanvasDialogSave::EXPORT_SLOT), nullptr);  // the exchange entry has none

    // A picture written while the chooser is open shows the next time it opens.
    put_picture(0, jpeg(80, 60));
    engine_.run_frames(5);
    engine_.background().drain();
    EXPECT_EQ(picture(0)->picture, shown);
    click("Button_Cancel");
    open_load();
    EXPECT_EQ(picture(0)->picture->width(), 80);
}

}  // namespace
}  // namespace game::test
