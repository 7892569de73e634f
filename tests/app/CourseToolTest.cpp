/*
 * Runs the course subcommands in this process, with their output caught in string streams, and
 * compares exit status, printed text and the files left behind. Each test goes through
 * CourseToolTest::run, which builds a fresh parser around add_course_commands and the fixture's
 * one built-in course. The documents and scripts come from the test data folder or are written
 * into a folder of the test's own. Only the last test starts the real program, to see that the
 * status reaches the shell.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>

#include "app/CourseTool.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextResources.h"
#include "game/model/RailVertex.h"

namespace {

namespace fs = std::filesystem;

std::string data(const std::string& name) {
    return std::string(ROLLWAY_TEST_DATA) + "/model/" + name;
}

std::string file_text(const fs::path& p) {
    std::string s;
    eng::read_file(p, s);
    return s;
}

// Owns a data folder and a resource set holding the single built-in course test_course. The folder
// is removed but not created here: a test that writes its own files first must create it, while
// convert makes it when needed.
class CourseToolTest : public testing::Test {
  protected:
    CourseToolTest() {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("rollway-tool-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        resources.add("test_course", file_text(data("small_course.txt")));
        // A static that outlives each test, so it is reset here to keep one test's rails from
        // affecting the next one's.
        game::RailVertex::prev_bank = eng::Vec3::zero();
    }
    ~CourseToolTest() override { fs::remove_all(dir); }

    // Parses a command line the way the game's main does; returns the tool's status.
    std::optional<int> run(const std::string& args) {
        // Both streams are emptied first, so they hold the last command's output only. A test that
        // compares two runs must copy the text before the second.
        out.str("");
        err.str("");
        CLI::App cli;
        std::string top_data_dir;
        cli.add_option("--data-dir", top_data_dir);
        std::optional<int> status;
        app::add_course_commands(cli, status, resources, out, err);
        // Splits the text at spaces, so a path given without quotes must hold none. A refused
        // argument leaves as a CLI::ParseError, and the status stays empty when no course command
        // ran.
        cli.parse(args);
        return status;
    }

    fs::path dir;
    eng::TextResources resources;
    std::ostringstream out;
    std::ostringstream err;
};

// Compares the whole listing, so a change to the order, the counts or the number format shows up.
// Two commands give four rails here, and the last is listed although it has no points.
TEST_F(CourseToolTest, ShowsAScriptAsTheLoaderSeesIt) {
    EXPECT_EQ(run("course show --script " + data("small_course.txt")), 0) << err.str();
    EXPECT_EQ(out.str(),
              "commands 2\n"
              "  0 RCT_ELEVATOR point 0,0,0 param1 [0] param2 [1]\n"
              "  1 RCT_SPLITTER point 0,0,0 param1 [0.5,0.5] param2 none\n"
              "rails 4\n"
              "  rail 0: 2 points\n"
              "    0,1,0,0,0.3,0,0,-0.3,0,0,0,1,0,0\n"
              "    0,3,-0.5,0,1,0,0,-1,0,0,0,1,0,0\n"
              "  rail 1: 2 points\n"
              "    0,0,0,1,0,0,1,0,0,-1,0,1,0,10\n"
              "    1,0,0,0,0,0,1,0,0,1,0,0,0,-1\n"
              "  rail 2: 2 points\n"
              "    0,0,0,-1,0,0,-1,0,0,1,0,1,0,-10\n"
              "    1,0,0,0,0,0,1,0,0,1,0,0,0,-1\n"
              "  rail 3: 0 points\n"
              "cameras 1\n"
              "  0 point 0,5,-14 rot 20,0,0\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(CourseToolTest, ShowsDocumentsAndBuiltins) {
    EXPECT_EQ(run("course show " + data("golden_slot3.xml")), 0) << err.str();
    const std::string golden = out.str();
    // Numbers keep their sign and full precision: -0 stays apart from 0, and 1.00000012 is the
    // next float above 1, which fewer digits would print as 1.
    EXPECT_NE(golden.find("  0 RCT_ELEVATOR point 0.05,-0,1E-05 param1 [90] param2 [1.5]\n"),
              std::string::npos)
        << golden;
    EXPECT_NE(golden.find("  rail 1: 0 points\n"), std::string::npos);
    EXPECT_NE(golden.find("  0 point 0,5,-14 rot 20,1.00000012,0\n"), std::string::npos);

    // The same document with its parts in another order must give the same listing, character for
    // character.
    EXPECT_EQ(run("course show " + data("reordered_slot3.xml")), 0) << err.str();
    EXPECT_EQ(out.str(), golden);

    // The script's text is returned by value before the next run empties the stream.
    const std::string script = [&] {
        run("course show --script " + data("small_course.txt"));
        return out.str();
    }();
    EXPECT_EQ(run("course show --builtin test_course"), 0) << err.str();
    EXPECT_EQ(out.str(), script);
}

TEST_F(CourseToolTest, UnreadableInputPrintsOneLineAndFails) {
    fs::create_directories(dir);
    const std::string bad_script = (dir / "bad.txt").string();
    // SWITCH2 takes two values and gets one, so the message can name both the line and the count.
    eng::write_file_atomically(bad_script, "SWITCH2\t1\n");
    const std::string bad_doc = (dir / "slot1.xml").string();
    eng::write_file_atomically(bad_doc, "<CourceData><version>100</version></CourceData>");
    // Small and well formed, but a billion units of straight rail.
    const std::string long_script = (dir / "long.txt").string();
    eng::write_file_atomically(long_script,
                               "ELEVATOR_BUILD\t0\t0\t0\t0\t1\n"
                               "1e9\t0\t0\t1\t0\t0\t-1\t0\t0\t0\t1\t0\t0\n");
    const std::string nan_script = (dir / "nan.txt").string();
    eng::write_file_atomically(nan_script, "ELEVATOR_BUILD\t0\t0\tnan\t0\t1\n");
    const std::string long_doc = (dir / "slot4.xml").string();
    {
        std::string doc = file_text(data("golden_slot3.xml"));
        // Ten is the length of the text searched for, so this is where the second number of the
        // first point string starts. Everything up to the next comma is replaced, which puts that
        // point a billion units away while the document stays well formed.
        const size_t at = doc.find("<string>0,") + 10;
        doc.replace(at, doc.find(',', at) - at, "1000000000");
        eng::write_file_atomically(long_doc, doc);
    }

    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"course show " + (dir / "missing.xml").string(), "cannot open"},
        {"course show " + bad_doc, "no rail_command"},
        {"course show " + data("small_course.txt"), "not well-formed XML"},
        {"course show --script " + (dir / "missing.txt").string(), "cannot open"},
        {"course show --script " + dir.string(), "cannot open: Is a directory"},
        {"course show --script " + bad_script, "line 1: SWITCH2 needs 2 values"},
        {"course show --builtin map99", "no built-in course named map99"},
        {"course convert --script " + bad_script + " --slot 0 --data-dir " + dir.string(),
         "SWITCH2"},
        {"course show --script " + long_script, "units long"},
        {"course show --script " + nan_script, "line 1: foot is not a finite number"},
        {"course show " + long_doc, "units long"},
        {"course convert --script " + long_script + " --slot 0 --data-dir " + dir.string(),
         "units long"},
    };
    // Each refusal gives status 1, exactly one newline on the error stream and nothing on the
    // output stream, so a script reading the output never gets half a listing.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 1) << c.args;
        const std::string e = err.str();
        EXPECT_NE(e.find(c.says), std::string::npos) << c.args << ": " << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(out.str(), "") << c.args;
    }
    // The converts refused above aimed at slot 0, and none of them may have created its document.
    EXPECT_FALSE(fs::exists(dir / "slot0.xml"));

    // A refused convert keeps the slot's old document.
    ASSERT_EQ(run("course convert --builtin test_course --slot 2 --data-dir " + dir.string()), 0);
    const std::string before = file_text(dir / "slot2.xml");
    // --force permits replacing a slot but does not skip the checks on the new course, so the old
    // document must stay as it was.
    EXPECT_EQ(run("course convert --script " + long_script + " --slot 2 --force --data-dir " +
                  dir.string()),
              1);
    EXPECT_EQ(file_text(dir / "slot2.xml"), before);
}

// A round trip: the listing of the built-in course must equal that of the document written from
// it. Any value the document lost or rounded would make the two texts differ.
TEST_F(CourseToolTest, ConvertWritesASlotDocumentThatShowsTheSame) {
    EXPECT_EQ(run("course show --builtin test_course"), 0);
    const std::string script = out.str();

    EXPECT_EQ(run("course convert --builtin test_course --slot 2 --data-dir " + dir.string()), 0)
        << err.str();
    EXPECT_EQ(out.str(), "wrote " + (dir / "slot2.xml").string() + "\n");
    EXPECT_EQ(run("course show " + (dir / "slot2.xml").string()), 0) << err.str();
    EXPECT_EQ(out.str(), script);

    // The top-level --data-dir serves too; slot 5 is the exchange slot.
    EXPECT_EQ(run("--data-dir " + dir.string() + " course convert --script " +
                  data("small_course.txt") + " --slot 5"),
              0)
        << err.str();
    // The document carries a name made from its slot number, not from the script it came from.
    EXPECT_EQ(file_text(dir / "slot5.xml").find("<name>slot5</name>") != std::string::npos, true);
}

// The slot may be the player's own: it is written over only when asked, and then its old
// picture goes too, so the chooser never shows it beside another course.
TEST_F(CourseToolTest, ConvertWritesOverASlotOnlyWithForceAndTakesItsPictureAlong) {
    const std::string into = " --slot 2 --data-dir " + dir.string();
    ASSERT_EQ(run("course convert --builtin test_course" + into), 0) << err.str();
    const std::string first = file_text(dir / "slot2.xml");
    // These bytes are no JPEG and need not be: only whether the file is still there is checked.
    eng::write_file_atomically(dir / "slot2.jpg", "an old picture");

    // Without --force the refusal names the slot and the option that permits it, and leaves both
    // the document and the picture in place.
    EXPECT_EQ(run("course convert --script " + data("small_course.txt") + into), 1);
    EXPECT_NE(err.str().find("slot 2 already holds a course"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--force"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(file_text(dir / "slot2.xml"), first);
    EXPECT_TRUE(fs::exists(dir / "slot2.jpg"));

    EXPECT_EQ(run("course convert --script " + data("small_course.txt") + into + " --force"), 0)
        << err.str();
    EXPECT_TRUE(fs::exists(dir / "slot2.xml"));
    EXPECT_FALSE(fs::exists(dir / "slot2.jpg"));
}

// Mistakes in the arguments throw before any status is returned, unlike bad input files, which
// give status 1. The cases are no source, two sources, no slot, and slots 6 and -1, just outside 0
// to 5.
TEST_F(CourseToolTest, BadArgumentsAreRefusedByTheParser) {
    for (const std::string args : {
             "course show",
             "course show --script a --builtin b",
             "course convert --builtin test_course",
             "course convert --builtin test_course --slot 6",
             "course convert --builtin test_course --slot -1",
             "course convert --slot 1",
         }) {
        EXPECT_THROW(run(args), CLI::ParseError) << args;
    }
}

TEST_F(CourseToolTest, ProgramExitStatus) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    const auto status = [](const std::string& args) {
        // system returns a wait status, not the exit code, so it is unpacked before comparing. The
        // -1 for an abnormal end matches neither expected code.
        const int s =
            std::system((std::string(ROLLWAY_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(status("course show " + data("golden_slot3.xml")), 0);
    EXPECT_EQ(status("course show " + data("no_such_file.xml")), 1);
}

}  // namespace
