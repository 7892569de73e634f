// The game started twice on one data folder: what the player set up in the first run is
// there in the second, whichever way the first was left.

#include <csignal>
#include <memory>

#include "engine/input/Keys.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/QuitSignals.h"
#include "game/play/CanvasScript.h"
#include "game/ui/CanvasDialogSave.h"
#include "play_scenario.h"

namespace game::test {
namespace {

// The play scenario's course and engine set-up, for a fixture that owns its engines.
struct Setup : PlayScenario {
    using PlayScenario::config;
    using PlayScenario::store_course;
};

class PlayRestart : public testing::Test {
  protected:
    ~PlayRestart() override {
        engine_.reset();
        SaveData::detach();
    }

    // Ends the run before (its engine goes, as the program's does at the end of main) and
    // starts "Main" afresh on the same folder.
    void start(eng::Platform platform = eng::Platform::Desktop) {
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(Setup::config(data_dir(), platform));
        attach_model_storage(*engine_);
        register_scenes(*engine_);
        engine_->scenes().load("Main");
        engine_->run_frames(2);
        ASSERT_NE(game_or_null(), nullptr);
    }
    std::filesystem::path data_dir() const { return dir_.path() / "data"; }

    eng::Engine& engine() { return *engine_; }
    Game* game_or_null() const {
        eng::Node* script = engine_->scenes().find("Script");
        return script ? script->get_component<Game>() : nullptr;
    }
    Game& game() const { return *game_or_null(); }
    bool click(const std::string& name) { return engine_->get<eng::EventSystem>().click(name); }
    void frames(int n) { engine_->run_frames(n); }
    eng::ScriptedHostBridge& host() { return engine_->get<eng::ScriptedHostBridge>(); }
    size_t balls() const { return engine_->scenes().find("Balls")->child_count(); }
    bool ball_sound_on() const {
        std::vector<eng::AudioSource*> sources;
        game().ballobj.at(0)->get_components_in_children(sources);
        return !sources.empty() && sources[0]->enabled();
    }
    // What a run that ends now without another word leaves in the settings file.
    int stored(const std::string& key) {
        eng::Log log;
        log.set_echo(false);
        return eng::Preferences(data_dir() / "prefs.json", log).get_int(key, -99);
    }

    // Two steps of VIEW; then in the menu four balls, and last sound and read-outs on,
    // which the store keeps pending until something flushes.
    void set_everything_up() {
        ASSERT_TRUE(click("Button_view_change"));
        ASSERT_TRUE(click("Button_view_change"));
        frames(1);
        ASSERT_TRUE(click("Button_Menu"));
        frames(2);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(click("Button_Ball_Plus"));
        ASSERT_TRUE(click("Toggle_Sound"));
        ASSERT_TRUE(click("Toggle_FPS"));
        ASSERT_TRUE(click("Button_Back"));
        frames(2);
    }

    eng::test::TempDir dir_;
    std::unique_ptr<eng::Engine> engine_;
};

enum class WayOut { ExitButton, QuitSignal, WindowClosed, Home };

TEST_F(PlayRestart, EveryWayOutKeepsCourseSwitchesBallsAndView) {
    for (WayOut way :
         {WayOut::ExitButton, WayOut::QuitSignal, WayOut::WindowClosed, WayOut::Home}) {
        SCOPED_TRACE(static_cast<int>(way));
        engine_.reset();
        std::filesystem::remove_all(data_dir());
        const eng::Platform platform =
            way == WayOut::Home ? eng::Platform::Android : eng::Platform::Desktop;
        start(platform);
        Setup::store_course(0, 3);
        game().course_load_slot(0);
        set_everything_up();
        const auto view = game().cam_type;
        const int camera = game().camera_index;

        switch (way) {
            case WayOut::ExitButton:
                ASSERT_TRUE(click("Button_Menu"));
                frames(2);
                ASSERT_TRUE(click("Button_Exit"));
                break;
            case WayOut::QuitSignal:
                eng::install_quit_signals();
                std::raise(SIGTERM);
                frames(1);
                std::signal(SIGTERM, SIG_DFL);
                std::signal(SIGINT, SIG_DFL);
                break;
            case WayOut::WindowClosed:
                engine().quit();  // what the window does when it is closed
                break;
            case WayOut::Home:
                engine().get<eng::Input>().script().key(eng::Key::Escape);
                while (!engine().get<eng::Input>().script().done()) frames(1);
                frames(1);
                ASSERT_EQ(host().count("go_home"), 1);
                // In the background the system may end the game unasked: it is all on disk.
                EXPECT_EQ(stored("check_sound"), 1);
                EXPECT_EQ(stored("check_fps"), 1);
                EXPECT_EQ(stored("current_ball_count"), 4);
                EXPECT_EQ(stored("current_course"), 0);
                EXPECT_EQ(stored("current_camera_index"), camera);
                break;
        }
        if (way != WayOut::Home) {
            EXPECT_TRUE(engine().quit_requested());
        }

        start(platform);
        EXPECT_EQ(SaveData::savedata_current_course(), 0);
        EXPECT_EQ(game().camera_param.size(), 3u);
        EXPECT_EQ(balls(), 4u);
        EXPECT_TRUE(SaveData::savedata_check_sound());
        EXPECT_TRUE(ball_sound_on());
        EXPECT_TRUE(SaveData::savedata_check_fps());
        EXPECT_NE(CanvasScript::_fps, nullptr);
        EXPECT_EQ(game().cam_type, view);
        EXPECT_EQ(game().camera_index, camera);
    }
}

TEST_F(PlayRestart, ImportedCourseIsPlayedAgainAtTheNextStart) {
    start();
    Setup::store_course(CanvasDialogSave::EXPORT_SLOT, 2);
    game().course_load_slot(CanvasDialogSave::EXPORT_SLOT);
    ASSERT_TRUE(host().answer_import());
    frames(1);
    ASSERT_EQ(game().camera_param.size(), 2u);

    start();
    EXPECT_EQ(game().camera_param.size(), 2u);
    EXPECT_EQ(SaveData::savedata_current_course(), CanvasDialogSave::EXPORT_SLOT);
}

TEST_F(PlayRestart, LoadInitialGoesBackToTheBuiltInCourseForGood) {
    start();
    const size_t builtin_cameras = game().camera_param.size();
    Setup::store_course(0, 2);
    game().course_load_slot(0);
    ASSERT_EQ(game().camera_param.size(), 2u);
    start();
    ASSERT_EQ(game().camera_param.size(), 2u);

    game().course_load_initial();
    start();
    EXPECT_EQ(game().camera_param.size(), builtin_cameras);
    EXPECT_EQ(SaveData::savedata_current_course(), -1);
    start();
    EXPECT_EQ(game().camera_param.size(), builtin_cameras);
}

// A stored course that cannot be played falls back to the built-in one, says so once and
// leaves the file as it was.
TEST_F(PlayRestart, AStoredCourseThatCannotBePlayedFallsBackAndIsKept) {
    start();
    const size_t builtin_cameras = game().camera_param.size();
    const struct {
        const char* what;
        std::string document;  // empty: no file
    } cases[] = {
        {"missing", ""},
        {"corrupt", "<CourceData><version>100"},
        {"over budget", ""},  // filled below: a billion units of straight rail
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string document = c.document;
        if (std::string(c.what) == "over budget") {
            Setup::store_course(2, 1);
            document = CourceData::getText(2);
            const size_t at = document.find("<string>0,") + 10;
            document.replace(at, document.find(',', at) - at, "1000000000");
        }
        const auto file = CourceData::slot_path(2);
        std::filesystem::remove(file);
        if (!document.empty()) eng::write_file_atomically(file, document);
        SaveData::savedata_current_course(2);
        engine().save_settings();

        start();
        EXPECT_EQ(game().camera_param.size(), builtin_cameras);
        EXPECT_EQ(host().count("show_notice"), 1);
        std::string now;
        EXPECT_EQ(eng::read_file(file, now), !document.empty());
        EXPECT_EQ(now, document);
    }
}

}  // namespace
}  // namespace game::test
