/*
 * Drives the desktop host from the game's consent, export and import calls, through its real
 * dialogs, to files in a temporary exchange folder. Answers travel back as engine messages to a
 * listener on the node "Script", and imported courses land in slot 5. The tests therefore look at
 * three places: which dialog scene is loaded, what the listener heard and what the slot holds. The
 * import and export tests call in_course_scene() first, as it creates the listener and the pointer
 * to it.
 */
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "engine/host/DesktopHostBridge.h"
#include "engine/host/HostScreens.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/PointerClickTrigger.h"
#include "game/model/CourceData.h"
#include "game/model/ModelTestUtil.h"
#include "game/startup/Consent.h"
#include "scene_dump_file.h"
#include "startup_scenario.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The raw text of slot 5, which the exports read and the imports write, so a test can tell an
// untouched slot from a replaced one character by character.
std::string slot5() {
    std::string text;
    eng::read_file(CourceData::slot_path(5), text);
    return text;
}

// Stands in for a scene controller: hears the host's answers on "Script".
class ImportListener : public eng::Component {
  public:
    // The payload of each answer in order of arrival; for an import it is the chosen file's name,
    // such as "course7.xml".
    std::vector<std::string> heard;
    void awake() override {
        // The message name has to match the one import() passes on.
        on_message("import_callback", [this](const std::string& p) { heard.push_back(p); });
    }
};

// The desktop host with its real dialogs, driven by pressing their buttons by name.
class DesktopHostScenario : public StartupScenario {
  protected:
    // Builds the host, then its screens, then joins them. The engine owns both, and the raw
    // pointers kept here only borrow them.
    DesktopHostScenario() {
        auto& host = engine_.add<eng::HostBridge>(
            std::make_unique<eng::DesktopHostBridge>(engine_.messages(), engine_.log(), exchange_));
        // The engine hands the bridge back under its base type; the cast is valid because the
        // object was created as a DesktopHostBridge just above.
        desktop_ = static_cast<eng::DesktopHostBridge*>(&host);
        screens_ = &engine_.add<eng::HostScreens>(std::make_unique<eng::HostScreens>(engine_));
        desktop_->set_ui(screens_);
        engine_.scenes().register_scene("Course", [](eng::Scene& s) {
            // The node's name is the address that import() gives for the answer.
            s.create_node("Script").add_component<ImportListener>();
        });
    }
    // Runs a frame after the load before looking for the node. The listener belongs to the loaded
    // scene, so the pointer is good only while that scene stays.
    void in_course_scene() {
        engine_.scenes().load("Course");
        engine_.run_frames(1);
        listener_ = engine_.scenes().find("Script")->get_component<ImportListener>();
    }
    void import() {
        Consent::course_import(engine_, "Script", "import_callback",
                               Consent::persistent_directory(engine_), 5);
        engine_.run_frames(1);
    }
    // Returns whether the tap was taken, then lets two frames pass so that its effects, such as a
    // closing dialog, can be checked right away.
    bool press(const std::string& button) {
        const bool pressed = tap(button);
        engine_.run_frames(2);
        return pressed;
    }
    bool is_open(const char* scene) const { return engine_.scenes().is_loaded(scene); }

    // Set by its initializer before the constructor body runs, so the bridge can be given it
    // there. The folder itself is not created here; tests that put files in it do so first.
    const fs::path exchange_ = dir_.path() / "Documents" / "Rollway";
    eng::DesktopHostBridge* desktop_ = nullptr;
    eng::HostScreens* screens_ = nullptr;
    ImportListener* listener_ = nullptr;
};

TEST_F(DesktopHostScenario, ConsentDialogOverTheOpening) {
    open();
    ASSERT_TRUE(is_open(eng::HostScreens::kConsentScene));
    auto* title_trigger =
        engine_.scenes().find("Canvas")->get_component<eng::PointerClickTrigger>();
    const auto& ui = engine_.get<eng::EventSystem>();
    // Brings the control rectangles up to date, as the hit tests below depend on them.
    ui.run_layout();
    const eng::Vec3 centre{engine_.config().window_width / 2.0f,
                           engine_.config().window_height / 2.0f, 0.0f};
    EXPECT_NE(ui.handler_at(centre), title_trigger) << "the dialog covers the title";
    // A dialog that covered only the middle would let a tap near the corner start the game behind
    // it.
    EXPECT_NE(ui.handler_at({10.0f, 10.0f, 0.0f}), title_trigger) << "even at the edge";
    ASSERT_TRUE(press("Button_Consent_NonPersonalised"));
    EXPECT_FALSE(is_open(eng::HostScreens::kConsentScene));
    // The stored values are 0 for no answer, 1 for not personalised and 2 for personalised.
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 1);
    EXPECT_EQ(sdk_.start_calls(), 1);

    // A reset asks again; this time the other answer.
    SaveData::savedata_gdpr_consent(0);
    open();
    ASSERT_TRUE(press("Button_Consent_Personalised"));
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 2);
}

TEST_F(DesktopHostScenario, ExportIntoTheExchangeFolder) {
    in_course_scene();
    std::ofstream(CourceData::slot_path(5), std::ios::binary) << golden_slot3_text();
    // The slashes cannot stay in a file name; the export turns them into underscores, giving
    // "Loop_de_loop.xml".
    SaveData::course_name_set(5, "Loop/de/loop");
    Consent::course_export(engine_, Consent::persistent_directory(engine_), 5);
    // The second export of the same course must not overwrite the first: it gets " (2)" before the
    // extension, and the notice names that later file.
    Consent::course_export(engine_, Consent::persistent_directory(engine_), 5);
    engine_.run_frames(1);
    const fs::path first = exchange_ / "Loop_de_loop.xml";
    const fs::path second = exchange_ / "Loop_de_loop (2).xml";
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_TRUE(is_open(eng::HostScreens::kNoticeScene));
    EXPECT_EQ(screens_->notice_text(), "Course exported to " + second.string());
    ASSERT_TRUE(press("Button_Notice_OK"));
    EXPECT_FALSE(is_open(eng::HostScreens::kNoticeScene));
}

TEST_F(DesktopHostScenario, ImportValidInvalidAndCancel) {
    in_course_scene();
    fs::create_directories(exchange_);
    std::ofstream(exchange_ / "friend.xml", std::ios::binary) << golden_slot3_text();
    std::ofstream(exchange_ / "broken.xml", std::ios::binary) << "<CourceData><rail_command>";
    // An hour older than broken.xml, so the order in the chooser is certain: File1 is the broken
    // file and File2 this one. Two files written in a row might otherwise share a time.
    fs::last_write_time(exchange_ / "friend.xml",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    // A marker that no import would write, so any change to the slot shows.
    std::ofstream(CourceData::slot_path(5), std::ios::binary) << "before";

    // Cancel: nothing sent, nothing changed.
    import();
    ASSERT_TRUE(is_open(eng::HostScreens::kChooserScene));
    ASSERT_TRUE(press("Button_Import_Cancel"));
    EXPECT_FALSE(is_open(eng::HostScreens::kChooserScene));
    // The listener stays empty after a cancel and after a refused file, so its single entry at the
    // end can only come from the good one.
    EXPECT_TRUE(listener_->heard.empty());
    EXPECT_EQ(slot5(), "before");

    // The newest file comes first: the broken one. A clear notice, nothing changed.
    import();
    ASSERT_TRUE(press("Button_Import_File1"));
    EXPECT_TRUE(listener_->heard.empty());
    EXPECT_EQ(slot5(), "before");
    EXPECT_TRUE(is_open(eng::HostScreens::kNoticeScene));
    EXPECT_TRUE(
        screens_->notice_text().starts_with("\"broken.xml\" is not a course this game can load: "))
        << screens_->notice_text();

    // The good one lands in the exchange slot, then the answer comes.
    import();
    ASSERT_TRUE(press("Button_Import_File2"));
    EXPECT_EQ(listener_->heard.size(), 1u);
    EXPECT_EQ(slot5(), golden_slot3_text());
    EXPECT_TRUE(CourceData::load(5));
}

TEST_F(DesktopHostScenario, LongListsPageThroughOlderFiles) {
    in_course_scene();
    fs::create_directories(exchange_);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 8; ++i) {
        const fs::path p = exchange_ / ("course" + std::to_string(i) + ".xml");
        std::ofstream(p, std::ios::binary) << golden_slot3_text();
        // Each file is a minute older than the one before, so course0 is listed first and course7
        // last.
        fs::last_write_time(p, now - std::chrono::minutes(i));
    }
    import();
    // The first page has no way back.
    EXPECT_EQ(engine_.scenes().find("Button_Import_Prev"), nullptr);
    ASSERT_TRUE(press("Button_Import_Next"));
    // The button numbers start again on each page. With eight files and only File1 and File2 here,
    // the first page held six.
    ASSERT_NE(engine_.scenes().find("Button_Import_File2"), nullptr);
    EXPECT_EQ(engine_.scenes().find("Button_Import_File3"), nullptr);
    ASSERT_TRUE(press("Button_Import_File2"));  // the eighth file: course7.xml
    ASSERT_EQ(listener_->heard, std::vector<std::string>{"course7.xml"});
}

// A file name from another system need not be UTF-8; the chooser shows it and a script's
// scene dump writes it with the bytes that do not read replaced, and goes on.
TEST_F(DesktopHostScenario, AScriptDumpsANameThatIsNotUtf8AndGoesOn) {
    in_course_scene();
    fs::create_directories(exchange_);
    // The byte E9 is an accented e in Latin-1, but alone before a full stop it is malformed UTF-8.
    std::ofstream(exchange_ / "caf\xE9.xml", std::ios::binary) << golden_slot3_text();
    import();
    ASSERT_TRUE(is_open(eng::HostScreens::kChooserScene));

    const fs::path dump = dir_.path() / "dump.json";
    // The click comes after the dump, so the chooser closes only if the dump did not stop the
    // script.
    std::istringstream script("dump-scene " + dump.string() + "\nclick Button_Import_Cancel\n");
    std::ostringstream out, err;
    auto& runner = engine_.add<app::InputScriptRunner>(std::make_unique<app::InputScriptRunner>(
        engine_, app::parse_input_script(script, "s.script"), "s.script", out, err));
    engine_.run_frames(10);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.exit_status(), 0) << err.str();
    EXPECT_FALSE(is_open(eng::HostScreens::kChooserScene)) << "the script went on";
    // Parsing throws on malformed JSON, so reading the file back also proves that the dump is well
    // formed.
    const app::test::SceneDumpFile scenes(dump);
    ASSERT_NE(scenes.node("Button_Import_File1"), nullptr);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing where E9 was.
    EXPECT_NE(scenes.node("Button_Import_File1")->dump().find("caf\xEF\xBF\xBD"),
              std::string::npos);
}

}  // namespace
}  // namespace game::test
