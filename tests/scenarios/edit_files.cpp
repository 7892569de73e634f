#include <filesystem>

#include "edit_scenario.h"
#include "engine/core/Background.h"
#include "engine/core/FileSizeLimit.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/image/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/construct/CourseBudget.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"
#include "game/model/RailCamera.h"
#include "game/ui/CanvasDialog.h"
#include "game/ui/CanvasDialogSave.h"
#include "game/ui/SlotPicture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
constexpr int kExport = CanvasDialogSave::EXPORT_SLOT;

// The editor with its file commands, over a data folder the tests fill with slots.
class EditFiles : public EditScenario {
  protected:
    fs::path slot_file(int slot, const char* ext = ".xml") const {
        return engine_.data_dir() / ("slot" + std::to_string(slot) + ext);
    }
    std::string bytes(const fs::path& p) const {
        std::string s;
        eng::read_file(p, s);
        return s;
    }
    // The test course (one elevator, a loop back into it: every line closed) in a slot.
    static void store_closed_course(int slot) {
        const CourseLists c = small_loop();
        CourceData::save(slot, c.commands, c.rails, c.cameras);
    }
    // One elevator and one straight line leaving it: the line's end is open.
    static void store_open_course(int slot) {
        RailCommandList commands{RailCommand::CreateElevator({0, 0, 0}, 0.0f, 1.0f)};
        auto v = std::make_shared<RailVertex>();
        v->point = {3.0f, -0.5f, 0.0f};
        v->bezier_f = {1.0f, 0.0f, 0.0f};
        v->bezier_r = {-1.0f, 0.0f, 0.0f};
        RailVertexLists rails{{v}};
        CourceData::save(slot, commands, rails, {RailCamera::Create({1, 6, -12}, {20, 0, 0})});
    }
    // Loads a slot as the Load command would and marks the course as changed, with a second
    // camera so that a save of it is told from the stored one.
    void edit_changed_course_from(int slot) {
        store_closed_course(slot);
        edit().course_load_slot(slot);
        ASSERT_EQ(edit().current_save_slot, slot);
        change_course();
    }
    void change_course() {
        edit().rail_cam.push_back(RailCamera::Create({2, 3, 4}, {0, 0, 0}));
        edit().course_edit_flag = true;
    }
    size_t stored_cameras(int slot) const {
        const auto data = CourceData::load(slot);
        return data ? data->rail_cam_list->size() : 0;
    }
    // Well formed, but its one straight line runs a million units: over the build budget.
    static std::string far_away_course() {
        auto v = std::make_shared<RailVertex>();
        v->point = {1.0e6f, 0.0f, 0.0f};
        RailVertexLists rails{{v}};
        return CourceData::to_document(
            CourceData::from_lists(4, {RailCommand::CreateElevator({0, 0, 0}, 0.0f, 1.0f)}, rails,
                                   {RailCamera::Create({0, 5, -14}, {0, 0, 0})}));
    }
    bool message_box_open() const { return engine_.scenes().is_loaded("Dialog"); }
    bool chooser_open() const { return engine_.scenes().is_loaded("DialogSave"); }
    // The message box's answer, by its button.
    void answer(const char* button) {
        frames(2);
        ASSERT_TRUE(message_box_open());
        ASSERT_TRUE(click(button)) << button;
        frames(2);
    }
    // The slot chooser's answer, as the dialog gives it (its own tests cover the clicks).
    void choose(int slot) {
        frames(2);
        ASSERT_TRUE(chooser_open());
        CanvasDialogSave::static_callback_result(slot);
        frames(2);
    }
    bool in_editor() const { return engine_.scenes().active_scene_name() == "Edit"; }
    bool is_new_course() const {
        return edit().current_save_slot == -1 && !edit().course_edit_flag &&
               edit().rail_command.size() == 1 && edit().rail_cam.size() == 1;
    }

    eng::ScriptedHostBridge& host_ = engine_.get<eng::ScriptedHostBridge>();
};

TEST_F(EditFiles, WithoutChangesNewLoadAndExitActAtOnce) {
    start_edit();
    store_closed_course(1);
    edit().course_load_slot(1);
    edit().course_new();
    EXPECT_TRUE(is_new_course());
    frames(2);
    EXPECT_FALSE(message_box_open());

    edit().course_load();
    frames(2);
    EXPECT_FALSE(message_box_open());
    EXPECT_TRUE(chooser_open());
    EXPECT_EQ(CanvasDialogSave::static_message, "Load from");
    EXPECT_FALSE(CanvasDialogSave::static_save_flag);
    EXPECT_TRUE(CanvasDialogSave::static_export_flag);
    CanvasDialogSave::static_callback_result(-1);
    frames(2);

    edit().course_exit();
    frames(2);
    EXPECT_FALSE(message_box_open());
    EXPECT_EQ(engine_.scenes().active_scene_name(), "Main");
}

// A changed course loaded from slot 2: New, Load and Exit ask; Yes saves slot 2 and goes
// on, No goes on without saving, Cancel changes nothing.
TEST_F(EditFiles, WithChangesEachCommandAsksAndEveryAnswerDoesItsPart) {
    enum Command { kNew, kLoad, kExit };
    struct Case {
        Command command;
        const char* button;
        bool saved;
        bool went_on;
    };
    const Case cases[] = {
        {kNew, "Button_Yes", true, true},       {kNew, "Button_No", false, true},
        {kNew, "Button_Cancel", false, false},  {kLoad, "Button_Yes", true, true},
        {kLoad, "Button_No", false, true},      {kLoad, "Button_Cancel", false, false},
        {kExit, "Button_Yes", true, true},      {kExit, "Button_No", false, true},
        {kExit, "Button_Cancel", false, false},
    };
    const char* names[] = {"new", "load", "exit"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[c.command]) + " " + c.button);
        start_edit();
        edit_changed_course_from(2);
        SaveData::savedata_current_course(1);  // told apart from what a save stores
        switch (c.command) {
            case kNew:
                edit().course_new();
                break;
            case kLoad:
                edit().course_load();
                break;
            case kExit:
                edit().course_exit();
                break;
        }
        frames(2);
        ASSERT_TRUE(message_box_open());
        EXPECT_EQ(CanvasDialog::static_message, "Course has been changed.\nDo you want to save?");
        answer(c.button);

        EXPECT_EQ(stored_cameras(2), c.saved ? 2u : 1u);
        EXPECT_EQ(fs::exists(slot_file(2, ".jpg")), c.saved);
        EXPECT_EQ(SaveData::savedata_current_course(), c.saved ? 2 : 1);
        if (!c.went_on) {
            EXPECT_TRUE(in_editor());
            EXPECT_TRUE(edit().course_edit_flag);
            EXPECT_EQ(edit().current_save_slot, 2);
            EXPECT_EQ(edit().rail_cam.size(), 2u);
            EXPECT_FALSE(chooser_open());
        } else if (c.command == kNew) {
            EXPECT_TRUE(is_new_course());
        } else if (c.command == kLoad) {
            EXPECT_TRUE(chooser_open());
            EXPECT_EQ(CanvasDialogSave::static_message, "Load from");
            CanvasDialogSave::static_callback_result(-1);
        } else {
            EXPECT_EQ(engine_.scenes().active_scene_name(), "Main");
        }
        frames(2);
        fs::remove(slot_file(2, ".jpg"));
    }
}

// A course never saved: Yes asks for a slot ("Save to", no exchange entry); Cancel there
// leaves everything as it was, a slot saves there and goes on.
TEST_F(EditFiles, YesOnACourseNeverSavedChoosesAUserSlotFirst) {
    start_edit();
    change_course();
    edit().course_new();
    answer("Button_Yes");
    ASSERT_TRUE(chooser_open());
    EXPECT_EQ(CanvasDialogSave::static_message, "Save to");
    EXPECT_TRUE(CanvasDialogSave::static_save_flag);
    EXPECT_FALSE(CanvasDialogSave::static_export_flag);
    choose(-1);
    EXPECT_TRUE(edit().course_edit_flag);
    EXPECT_EQ(edit().rail_cam.size(), 2u);
    EXPECT_FALSE(fs::exists(slot_file(0)));

    edit().course_exit();
    answer("Button_Yes");
    choose(3);
    EXPECT_EQ(stored_cameras(3), 2u);
    EXPECT_EQ(SaveData::savedata_current_course(), 3);
    EXPECT_EQ(engine_.scenes().active_scene_name(), "Main");
}

TEST_F(EditFiles, SaveWritesAUserSlotAtOnceAndAsksOtherwise) {
    start_edit();
    edit_changed_course_from(4);
    edit().course_save();
    frames(2);
    EXPECT_FALSE(chooser_open());
    EXPECT_EQ(stored_cameras(4), 2u);
    EXPECT_TRUE(fs::exists(slot_file(4, ".jpg")));
    EXPECT_FALSE(edit().course_edit_flag);
    EXPECT_EQ(SaveData::savedata_current_course(), 4);

    // A new course has no slot: Save is Save As, exchange entry included.
    edit().course_new();
    edit().course_save();
    frames(2);
    ASSERT_TRUE(chooser_open());
    EXPECT_EQ(CanvasDialogSave::static_message, "Save to");
    EXPECT_TRUE(CanvasDialogSave::static_save_flag);
    EXPECT_TRUE(CanvasDialogSave::static_export_flag);
    // Cancel writes nothing and keeps the changes marked.
    change_course();
    choose(-1);
    EXPECT_FALSE(fs::exists(slot_file(0)));
    EXPECT_TRUE(edit().course_edit_flag);
    EXPECT_EQ(edit().current_save_slot, -1);
}

// The thumbnail a save takes is the picture the chooser shows for the slot next time.
TEST_F(EditFiles, ASavedCourseIsPicturedInTheNextChooser) {
    start_edit();
    edit_changed_course_from(4);
    auto picture_of = [](int slot) -> std::shared_ptr<const eng::Image> {
        eng::Node* row = CanvasDialogSave::search("ToggleSlot" + std::to_string(slot + 1));
        eng::Node* n = row ? row->find_child("Picture") : nullptr;
        auto* image = n ? n->get_component<eng::UiImage>() : nullptr;
        return image ? image->picture : nullptr;
    };
    edit().course_load_select();
    frames(2);
    ASSERT_TRUE(chooser_open());
    engine_.background().drain();
    EXPECT_EQ(picture_of(4), nullptr);  // stored without a thumbnail
    ASSERT_TRUE(click("Button_Cancel"));
    frames(2);
    ASSERT_FALSE(chooser_open());

    edit().course_save();
    frames(2);
    edit().course_load_select();
    frames(2);
    ASSERT_TRUE(chooser_open());
    engine_.background().drain();
    const auto shown = picture_of(4);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width() * 3, shown->height() * 4);
    EXPECT_GE(shown->width(), SlotPicture::kFitSide);
    ASSERT_TRUE(click("Button_Cancel"));
}

TEST_F(EditFiles, SaveAsIntoTheExchangeEntryWritesSlot5AndExportsIt) {
    start_edit();
    change_course();
    edit().course_saveas();
    choose(kExport);
    EXPECT_TRUE(fs::exists(slot_file(kExport)));
    EXPECT_TRUE(fs::exists(slot_file(kExport, ".jpg")));
    EXPECT_EQ(SaveData::savedata_current_course(), kExport);
    EXPECT_EQ(edit().current_save_slot, kExport);
    const auto* call = host_.last("course_export");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args, (std::vector<std::string>{engine_.data_dir().string() + "/", "5"}));

    // A course in the exchange slot is only exported on purpose: Save asks again.
    edit().course_save();
    frames(2);
    EXPECT_TRUE(chooser_open());
    choose(-1);
    EXPECT_EQ(host_.count("course_export"), 1);
}

// The exported file is named after the exchange slot, which takes the name of the course
// it now holds: a named slot's, an import's own, or none for a course never saved.
TEST_F(EditFiles, AnExportedCourseCarriesItsOwnName) {
    start_edit();
    SaveData::course_name_set(2, "Ramp");
    struct Case {
        const char* what;
        int from;
        const char* exchange_before;
        const char* exchange_after;
    };
    const Case cases[] = {
        {"from a named slot", 2, "Shared", "Ramp"},
        {"an imported course", kExport, "Shared", "Shared"},
        {"a new course", -1, "Shared", "Slot 6"},
    };
    for (const auto& c : cases) {
        SaveData::course_name_set(kExport, c.exchange_before);
        if (c.from == kExport) {
            store_closed_course(kExport);
            edit().import_callback("");
            change_course();
        } else if (c.from < 0) {
            edit().edit_init();
            change_course();
        } else {
            edit_changed_course_from(c.from);
        }
        host_.clear();
        edit().course_saveas();
        choose(kExport);
        ASSERT_EQ(host_.count("course_export"), 1) << c.what;
        EXPECT_EQ(SaveData::course_name_get(kExport), c.exchange_after) << c.what;
        EXPECT_EQ(SaveData::course_name_get(2), "Ramp") << c.what;
    }
}

TEST_F(EditFiles, ImportChangesNothingUntilTheHostAnswers) {
    start_edit();
    edit().course_load();
    choose(kExport);
    const auto* call = host_.last("course_import");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args, (std::vector<std::string>{"Script", "import_callback",
                                                    engine_.data_dir().string() + "/", "5"}));
    EXPECT_TRUE(is_new_course());
    EXPECT_EQ(SaveData::savedata_current_course(), -1);

    // The player gave up: no answer, nothing changes.
    frames(10);
    EXPECT_TRUE(is_new_course());

    store_closed_course(kExport);
    ASSERT_TRUE(host_.answer_import("ignored"));
    frames(1);
    EXPECT_EQ(edit().current_save_slot, kExport);
    EXPECT_EQ(edit().rail_command.size(), 1u);
    EXPECT_EQ(edit().rail_vertex_list.front().size(),
              CourceData::load(kExport)->getVertexList().front().size());
    EXPECT_EQ(SaveData::savedata_current_course(), kExport);
}

// An open end starts the add mode with the camera on it; a closed course the edit mode.
TEST_F(EditFiles, ALoadedCourseStartsInTheModeItsOpenEndCallsFor) {
    start_edit();
    store_open_course(1);
    store_closed_course(2);
    edit().course_load_slot(1);
    ASSERT_NE(edit().last_vertex, nullptr);
    EXPECT_EQ(edit().edit_mode, Edit::EM_ADD);
    EXPECT_TRUE(toggle_on("ToggleModeAdd"));
    EXPECT_TRUE(eng::approx_equal(edit().edit_cam_target->point, edit().last_vertex->point));
    EXPECT_NE(edit().edit_cam_target, edit().last_vertex) << "a copy, not the vertex itself";
    EXPECT_EQ(SaveData::savedata_current_course(), 1);

    edit().course_load_slot(2);
    EXPECT_EQ(edit().last_vertex, nullptr);
    EXPECT_EQ(edit().edit_mode, Edit::EM_EDIT);
    EXPECT_TRUE(toggle_on("ToggleModeEdit"));
    EXPECT_FALSE(edit().course_edit_flag);
    EXPECT_EQ(SaveData::savedata_current_course(), 2);
}

TEST_F(EditFiles, AnEmptySlotGivesANewCourseAndKeepsTheStoredCurrentCourse) {
    start_edit();
    edit_changed_course_from(1);
    edit().course_load_slot(3);
    EXPECT_TRUE(is_new_course());
    EXPECT_EQ(SaveData::savedata_current_course(), 1);
}

// A document that is there but not a course the editor can take is named in a message box
// and changes nothing: not the course under edit, not its slot, not the stored course.
TEST_F(EditFiles, ARefusedDocumentIsNamedAndChangesNothing) {
    const std::string hostile[] = {
        "not xml at all",
        "<?xml version=\"1.0\"?><Other/>",
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><CourceData/>",
        "<?xml version=\"1.0\"?><CourceData><version>100</version></CourceData>",
        std::string(CourceData::kMaxDocumentBytes + 1, ' '),
        far_away_course(),
    };
    start_edit();
    edit_changed_course_from(1);
    for (const std::string& doc : hostile) {
        SCOPED_TRACE(doc.substr(0, 60));
        eng::write_file_atomically(slot_file(4), doc);
        edit().course_load_slot(4);
        frames(2);
        EXPECT_TRUE(message_box_open());
        EXPECT_NE(CanvasDialog::static_message.find("cannot be loaded"), std::string::npos);
        EXPECT_EQ(edit().current_save_slot, 1);
        EXPECT_TRUE(edit().course_edit_flag);
        EXPECT_EQ(edit().rail_cam.size(), 2u);
        EXPECT_EQ(SaveData::savedata_current_course(), 1);
        EXPECT_EQ(bytes(slot_file(4)), doc);
        click("Button_Yes");
        frames(2);
    }
}

// A save that cannot be written (here: every file limited to a few bytes, as on a full
// disk) tells why and leaves the old files, the slot, the stored course and the mark; the
// command that was to follow does not run.
TEST_F(EditFiles, AFailedSaveKeepsEverythingAndStopsTheCommand) {
    start_edit();
    edit_changed_course_from(3);
    ASSERT_TRUE(edit()._save(3));  // a thumbnail to keep
    change_course();
    SaveData::savedata_current_course(1);
    const std::string old_doc = bytes(slot_file(3));
    const std::string old_jpg = bytes(slot_file(3, ".jpg"));
    {
        const eng::test::FileSizeLimit full_disk(64);
        edit().course_save();
        // Save As into slot 0, named as the chooser's prompt stores it before answering.
        edit().course_saveas();
        frames(2);
        SaveData::course_name_set(0, "Ramp");
        CanvasDialogSave::static_callback_result(0);
        frames(2);
        click("Button_Yes");
        edit().course_new();
        answer("Button_Yes");
    }
    EXPECT_TRUE(message_box_open());
    EXPECT_NE(CanvasDialog::static_message.find("could not be saved"), std::string::npos);
    EXPECT_NE(CanvasDialog::static_message.find("slot3.xml"), std::string::npos);
    EXPECT_EQ(bytes(slot_file(3)), old_doc);
    EXPECT_EQ(bytes(slot_file(3, ".jpg")), old_jpg);
    EXPECT_FALSE(fs::exists(slot_file(0)));
    EXPECT_EQ(SaveData::course_name_get(0), "Slot 1") << "the empty slot keeps its name";
    EXPECT_EQ(edit().current_save_slot, 3);
    EXPECT_EQ(SaveData::savedata_current_course(), 1);
    EXPECT_TRUE(edit().course_edit_flag);
    EXPECT_EQ(edit().rail_cam.size(), 3u) << "the new course did not start";
    for (const auto& e : fs::directory_iterator(engine_.data_dir())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// A save whose picture cannot take its place (here a folder stands there) fails whole: the
// slot keeps the course it had, as the player is told it was not saved.
TEST_F(EditFiles, ASaveWhosePictureCannotBeWrittenKeepsTheOldCourse) {
    start_edit();
    edit_changed_course_from(3);
    const std::string old_doc = bytes(slot_file(3));
    fs::create_directories(slot_file(3, ".jpg") / "inside");
    edit().course_save();
    frames(2);
    EXPECT_TRUE(message_box_open());
    EXPECT_NE(CanvasDialog::static_message.find("could not be saved"), std::string::npos);
    EXPECT_EQ(bytes(slot_file(3)), old_doc);
    EXPECT_TRUE(edit().course_edit_flag);
}

// A course from a document written without indentation can be inside the size limit and
// beyond it once indented; saved again, its slot still loads.
TEST_F(EditFiles, ALargeCourseWithoutIndentationSavesToASlotThatLoadsAgain) {
    const CourseLists c = small_loop();
    CourceData data = CourceData::from_lists(4, c.commands, c.rails, c.cameras);
    data.rail_vertex_list_str->resize(CourceData::kMaxDocumentBytes / 19);  // empty rails
    ASSERT_GT(CourceData::to_document(data).size(), CourceData::kMaxDocumentBytes);
    eng::write_file_atomically(slot_file(4), CourceData::to_document(data, false));
    start_edit();
    edit().course_load_slot(4);
    ASSERT_EQ(edit().current_save_slot, 4);
    ASSERT_TRUE(edit()._save(4));
    EXPECT_TRUE(load_checked_course(4));
}

// At start the editor shows the course shown last: a user slot, the exchange slot, or a new
// course when that slot is empty (the stored choice is kept).
TEST_F(EditFiles, TheEditorStartsWithTheStoredCurrentCourse) {
    struct Case {
        int stored;
        bool present;
    };
    const Case cases[] = {{2, true}, {kExport, true}, {4, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.present) store_open_course(c.stored);
        SaveData::savedata_current_course(c.stored);
        start_edit();
        EXPECT_EQ(edit().current_save_slot, c.present ? c.stored : -1);
        EXPECT_EQ(edit().rail_cam.front()->point.z, c.present ? -12.0f : -14.0f);
        EXPECT_EQ(SaveData::savedata_current_course(), c.stored);
        EXPECT_FALSE(edit().course_edit_flag);
    }
}

}  // namespace
}  // namespace game::test
