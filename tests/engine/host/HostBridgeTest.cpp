/*
 * Checks the bridge through which the game asks its host for consent, course export, course import
 * and going home. Requests name a node and a message; the answer travels as that message and
 * reaches the Receiver on node "Script" when a frame runs. The scripted host records calls and
 * answers on command, while the desktop host works on real folders and asks the player through
 * FakeUi. Desktop tests therefore call the host, fire the callback the UI stored, run a frame and
 * compare messages, notices and files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HostTestFiles.h"
#include "engine/core/CoreTestUtil.h"
#include "engine/host/DesktopHostBridge.h"
#include "engine/host/DesktopHostUi.h"
#include "engine/host/ExchangeFolder.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/platform/DataFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::read;
using test::write;

// Hears the messages a host sends to the node "Script".
class Receiver : public Component {
  public:
    std::vector<std::pair<std::string, std::string>> heard;
    void awake() override {
        // The pointer m is captured by value and refers to a string literal, so it is still valid
        // when a message arrives long after awake() has returned.
        for (const char* m : {"ConsentResult", "import_callback"}) {
            on_message(m, [this, m](const std::string& arg) { heard.emplace_back(m, arg); });
        }
    }
};

class HostTest : public test::EngineTest {
  protected:
    HostTest() { receiver_ = &make_node("Script").add_component<Receiver>(); }
    Receiver* receiver_;
};

TEST_F(HostTest, ScriptedHostRecordsCallsAndAnswersOnTheFrame) {
    auto& host = engine_.get<ScriptedHostBridge>();
    // The interface and the concrete type must lead to the same object, or the test would be
    // steering a host the game never talks to.
    EXPECT_EQ(&engine_.get<HostBridge>(), &host);
    EXPECT_FALSE(host.answer_consent("2")) << "nothing was asked";

    host.consent_exec("Script", "ConsentResult");
    host.course_export("/data/", 5);
    host.course_import("Script", "import_callback", "/data/", 5);
    // The reset is recorded but does not withdraw the open question: answer_consent below still
    // finds it.
    host.consent_reset();
    host.go_home();
    ASSERT_EQ(host.calls().size(), 5u);
    // Arguments are kept as text in call order, the slot number included.
    EXPECT_EQ(host.last("course_import")->args,
              (std::vector<std::string>{"Script", "import_callback", "/data/", "5"}));
    EXPECT_EQ(host.last("course_export")->args, (std::vector<std::string>{"/data/", "5"}));

    EXPECT_TRUE(host.answer_consent("2"));
    EXPECT_TRUE(host.answer_import());
    EXPECT_TRUE(receiver_->heard.empty()) << "answers wait for the frame";
    engine_.run_frames(1);
    // The import answer carries no data, so its argument is empty.
    EXPECT_EQ(receiver_->heard, (std::vector<std::pair<std::string, std::string>>{
                                    {"ConsentResult", "2"}, {"import_callback", ""}}));

    // With a preset answer the host replies by itself, and no answer_consent call is needed. The
    // reply still waits for the frame.
    host.auto_consent = "1";
    host.consent_exec("Script", "ConsentResult");
    engine_.run_frames(1);
    EXPECT_EQ(receiver_->heard.back(),
              std::make_pair(std::string("ConsentResult"), std::string("1")));
}

// Plays the player: remembers what was shown and answers when the test says so.
class FakeUi : public DesktopHostUi {
  public:
    std::function<void(bool)> consent;
    int consent_closed = 0;
    std::string chooser_title;
    std::vector<std::string> entries;
    // Takes an index into entries, or nullopt when the player cancels.
    std::function<void(std::optional<size_t>)> chosen;
    std::vector<std::string> notices;
    int minimised = 0;

    // Stores the callback without calling it, so a test can look at the state while the question
    // is open.
    void ask_consent(std::function<void(bool)> answer) override { consent = std::move(answer); }
    void close_consent() override { ++consent_closed; }
    void choose_file(const std::string& title, const std::vector<std::string>& e,
                     std::function<void(std::optional<size_t>)> c) override {
        chooser_title = title;
        entries = e;
        chosen = std::move(c);
    }
    void show_notice(const std::string& text) override { notices.push_back(text); }
    void minimise_window() override { ++minimised; }
};

// A desktop host over a data folder and an exchange folder of its own, with course rules
// that accept documents starting with "<CourceData>".
class DesktopHostTest : public HostTest {
  protected:
    // The exchange folder is only named here, not created, so tests that put files in it make it
    // first. The host gets the same path as exchange_ below.
    DesktopHostTest() : host_(engine_.messages(), engine_.log(), dir_.path() / "exchange") {
        fs::create_directories(data_);
        host_.set_ui(&ui_);
        // The three rules give a slot its course name, judge a document and hear of a finished
        // import. The judge returns an empty string to accept and a reason to refuse. Slot 5 has a
        // name with "../" and ":" so that the cleaning of file names shows in the results.
        host_.set_course_rules(
            {[](int slot) { return slot == 5 ? std::string("../My: course") : "x"; },
             [](std::string_view doc) {
                 return doc.starts_with("<CourceData>") ? std::string() : "no course inside";
             },
             [this](int slot, const std::string& file) {
                 imported_.push_back(std::to_string(slot) + " " + file);
             }});
    }
    const fs::path data_ = dir_.path() / "data-folder";
    const fs::path exchange_ = dir_.path() / "exchange";
    // The host takes the data folder as text ending in a slash.
    const std::string data_arg_ = data_.string() + "/";
    // Declared before host_, which keeps a pointer to it: members are destroyed in reverse order,
    // so the UI outlives the host.
    FakeUi ui_;
    DesktopHostBridge host_;
    std::vector<std::string> imported_;  // what the rules heard: "<slot> <file name>"
};

TEST_F(DesktopHostTest, ConsentAnswersTwoOrOne) {
    // The dialog answers with a bool, the game hears text: true becomes "2" and false "1".
    for (bool personalised : {true, false}) {
        host_.consent_exec("Script", "ConsentResult");
        ASSERT_TRUE(ui_.consent);
        ui_.consent(personalised);
        engine_.run_frames(1);
        EXPECT_EQ(receiver_->heard.back().second, personalised ? "2" : "1");
    }
    host_.consent_reset();
    EXPECT_EQ(ui_.consent_closed, 1);

    host_.set_ui(nullptr);
    host_.consent_exec("Script", "ConsentResult");
    engine_.run_frames(1);
    EXPECT_EQ(receiver_->heard.back().second, "1") << "without a dialog: non-personalised";
}

TEST_F(DesktopHostTest, ExportNamesTheFileAfterTheCourseAndSaysWhere) {
    // Nothing has been saved in slot 5 yet, so the player gets a notice and no file is written.
    host_.course_export(data_arg_, 5);
    ASSERT_EQ(ui_.notices.size(), 1u);
    EXPECT_EQ(ui_.notices[0], "There is no saved course to export.");

    write(data_ / "slot5.xml", "<CourceData>1</CourceData>");
    write(data_ / "slot5.jpg", "jpeg");
    host_.course_export(data_arg_, 5);
    host_.course_export(data_arg_, 5);
    // "../My: course" becomes ".._My_ course" once the slash and colon are replaced, and then
    // loses its leading dots.
    const fs::path first = exchange_ / "_My_ course.xml";
    const fs::path second = exchange_ / "_My_ course (2).xml";
    EXPECT_EQ(read(first), "<CourceData>1</CourceData>");
    EXPECT_EQ(read(exchange_ / "_My_ course.jpg"), "jpeg");
    EXPECT_TRUE(fs::exists(second));
    // The notice gives the path really used, with the "(2)", not the name first tried.
    EXPECT_EQ(ui_.notices.back(), "Course exported to " + second.string());
    EXPECT_TRUE(receiver_->heard.empty()) << "export sends no answer";
}

TEST_F(DesktopHostTest, ImportChecksTheFileBeforeItReplacesTheSlot) {
    fs::create_directories(exchange_);
    const auto now = fs::file_time_type::clock::now();
    write(exchange_ / "good.xml", "<CourceData>good</CourceData>");
    write(exchange_ / "bad.xml", "<html>not a course</html>");
    // Files are listed newest first, so ageing good.xml by an hour fixes bad.xml at index 0 and
    // good.xml at index 1. The choices below rely on that.
    fs::last_write_time(exchange_ / "good.xml", now - std::chrono::hours(1));
    write(data_ / "slot5.xml", "<CourceData>old</CourceData>");

    host_.course_import("Script", "import_callback", data_arg_, 5);
    EXPECT_EQ(ui_.entries, (std::vector<std::string>{"bad.xml", "good.xml"}));
    EXPECT_NE(ui_.chooser_title.find(exchange_.string()), std::string::npos);

    // Cancel: nothing sent, nothing changed.
    ui_.chosen(std::nullopt);
    // The invalid file: a clear notice, the slot as it was, no answer.
    ui_.chosen(0);
    // Exactly one notice shows that the cancel before it stayed silent.
    ASSERT_EQ(ui_.notices.size(), 1u);
    EXPECT_EQ(ui_.notices[0],
              "\"bad.xml\" is not a course this game can load: no course inside. Nothing was "
              "changed.");
    EXPECT_EQ(read(data_ / "slot5.xml"), "<CourceData>old</CourceData>");
    EXPECT_TRUE(imported_.empty()) << "the slot keeps its name";
    engine_.run_frames(1);
    EXPECT_TRUE(receiver_->heard.empty());

    // The valid one lands in the slot and gives it its name, then the answer arrives.
    ui_.chosen(1);
    // The slot is written as soon as the file is chosen; just the answer waits for the frame, so
    // the game finds the new course in place when it hears.
    EXPECT_EQ(read(data_ / "slot5.xml"), "<CourceData>good</CourceData>");
    EXPECT_EQ(imported_, std::vector<std::string>{"5 good.xml"});
    engine_.run_frames(1);
    ASSERT_EQ(receiver_->heard.size(), 1u);
    EXPECT_EQ(receiver_->heard[0].first, "import_callback");
}

TEST_F(DesktopHostTest, ImportRefusals) {
    fs::create_directories(exchange_);
    write(data_ / "slot5.xml", "<CourceData>old</CourceData>");
    write(exchange_ / "huge.xml", "");
    // One byte over the limit is the smallest size that has to be refused.
    fs::resize_file(exchange_ / "huge.xml", kMaxCourseFileBytes + 1);
    struct Case {
        fs::path file;
        std::string notice_start;
    };
    const Case cases[] = {
        {exchange_ / "huge.xml", "\"huge.xml\" is too large"},
        {exchange_ / "vanished.xml", "Cannot read \"vanished.xml\""},
    };
    for (const auto& c : cases) {
        // import_file is called directly, without the chooser, and hands its refusal back in the
        // result. This also allows a file that is not there, as when it vanishes after being
        // listed.
        auto out = host_.import_file(c.file, data_, 5);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.notice.starts_with(c.notice_start)) << out.notice;
    }
    host_.set_course_rules({});
    // This text would pass the rules set by the fixture, so the refusal can come only from their
    // absence.
    write(exchange_ / "fine.xml", "<CourceData>good</CourceData>");
    EXPECT_FALSE(host_.import_file(exchange_ / "fine.xml", data_, 5).ok)
        << "without rules nothing is taken in";
    // One check after all three refusals: none of them may have touched the slot.
    EXPECT_EQ(read(data_ / "slot5.xml"), "<CourceData>old</CourceData>");
    EXPECT_TRUE(imported_.empty());

    fs::remove_all(exchange_);
    host_.course_import("Script", "import_callback", data_arg_, 5);
    EXPECT_TRUE(ui_.entries.empty());
    // With no folder to list, the chooser still opens and its title tells the player where course
    // files are looked for.
    EXPECT_EQ(ui_.chooser_title, "No course files in " + exchange_.string());
}

TEST_F(DesktopHostTest, HomeMinimises) {
    host_.go_home();
    EXPECT_EQ(ui_.minimised, 1);
}

}  // namespace
}  // namespace eng
