#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/FileSizeLimit.h"
#include "engine/core/TempDir.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SpecialFiles.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable for the scope.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        fs::path override_dir;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"override wins", "/tmp/mine", "/xdg", "/tmp/mine"},
        {"xdg", "", "/xdg", "/xdg/rollway"},
        {"no xdg", "", std::nullopt, "/home/player/.local/share/rollway"},
        {"empty xdg", "", "", "/home/player/.local/share/rollway"},
        // Relative values are not valid base folders; they would follow the working folder.
        {"relative xdg", "", "data", "/home/player/.local/share/rollway"},
    };
    const EnvVar home("HOME", "/home/player");
    for (const Case& c : cases) {
        const EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(resolve_data_dir(c.override_dir), c.expected) << c.name;
    }
}

TEST(DataFolderTest, TheEngineCreatesTheFolderOnFirstUse) {
    TempDir tmp;
    {
        const fs::path nested = tmp.path() / "a" / "b";
        Engine engine{EngineConfig::headless(nested)};
        EXPECT_EQ(engine.data_dir(), nested);
        EXPECT_TRUE(fs::is_directory(nested));
        engine.prefs().set_int("x", 1);
        ASSERT_TRUE(engine.prefs().flush());
        EXPECT_EQ(engine.prefs().file().parent_path(), nested);
    }
    {
        const EnvVar xdg("XDG_DATA_HOME", tmp.path().string());
        Engine engine{EngineConfig::headless("")};
        EXPECT_EQ(engine.data_dir(), tmp.path() / "rollway");
        EXPECT_TRUE(fs::is_directory(tmp.path() / "rollway"));
    }
}

// A folder that cannot be used must not keep the player from the game: it starts with its
// settings in memory and a notice naming the path, and changes nothing on disk.
TEST(DataFolderTest, AnUnusableFolderStartsWithSettingsInMemoryAndSaysWhy) {
    TempDir tmp;
    std::ofstream(tmp.path() / "plain-file") << "x";
    fs::create_directories(tmp.path() / "prefs-folder" / "prefs.json");
    const struct {
        fs::path dir;
        std::string names;
    } cases[] = {
        {tmp.path() / "plain-file", "plain-file"},
        {tmp.path() / "plain-file" / "below", "plain-file"},
        {tmp.path() / "prefs-folder", "prefs.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir.string());
        Engine engine{EngineConfig::headless(c.dir)};
        ASSERT_EQ(engine.startup_notices().size(), 1u);
        EXPECT_NE(engine.startup_notices()[0].find(c.names), std::string::npos)
            << engine.startup_notices()[0];
        engine.prefs().set_int("current_ball_count", 5);
        EXPECT_TRUE(engine.prefs().flush());
        EXPECT_EQ(engine.prefs().get_int("current_ball_count"), 5);
    }
    std::string text;
    EXPECT_TRUE(read_file(tmp.path() / "plain-file", text));
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(fs::is_directory(tmp.path() / "prefs-folder" / "prefs.json"));
}

TEST(DataFolderTest, AReadOnlyFolderIsToldOnce) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // A file written there says it more truly than access() (which Node's file system
    // answers from the mode bits alone, even for root).
    const bool writable = std::ofstream(dir / ".probe").good();
    if (writable) {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove(dir / ".probe");
        GTEST_SKIP() << "running as a user who may write anywhere";
    }
    {
        Engine engine{EngineConfig::headless(dir)};
        ASSERT_EQ(engine.startup_notices().size(), 1u);
        EXPECT_NE(engine.startup_notices()[0].find("read-only"), std::string::npos);
    }
    fs::permissions(dir, fs::perms::owner_all);
}

std::string contents(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(read_file(p, s)) << p;
    return s;
}

// Files written together are all replaced, or, when any of them cannot be written, none is
// and no temporary file stays behind.
TEST(DataFolderTest, FilesWrittenTogetherGoAllOrNothing) {
    struct Case {
        const char* what;
        size_t first_size;
        size_t second_size;
        bool fits;
    };
    const Case cases[] = {
        {"both fit", 100, 200, true},
        {"the first is too big", 5000, 200, false},
        {"the second is too big", 100, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path a = dir.path() / "slot2.xml", b = dir.path() / "slot2.jpg";
        write_file_atomically(a, "old document");
        write_file_atomically(b, "old picture");
        const std::string first(c.first_size, 'd'), second(c.second_size, 'p');
        const FileBytes files[] = {{a, first}, {b, second}};
        if (c.fits) {
            write_files_atomically(files);
            EXPECT_EQ(contents(a), first);
            EXPECT_EQ(contents(b), second);
        } else {
            if (!FileSizeLimit::available()) GTEST_SKIP() << "no file size limits here";
            const FileSizeLimit limit(1000);
            EXPECT_THROW(write_files_atomically(files), std::runtime_error);
        }
        if (!c.fits) {
            EXPECT_EQ(contents(a), "old document");
            EXPECT_EQ(contents(b), "old picture");
        }
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
        EXPECT_EQ(entries, 2u);
    }
}

// The files go in place in order; when a later one cannot (a folder in its place), the
// earlier ones, written or removed, are put back as they were.
TEST(DataFolderTest, ALaterFileThatCannotTakeItsPlacePutsTheEarlierOnesBack) {
    struct Case {
        const char* what;
        bool first_removed;
        bool first_existed;
    };
    const Case cases[] = {
        {"an old first file", false, true},
        {"no old first file", false, false},
        {"the first file removed", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path a = dir.path() / "slot1.jpg", b = dir.path() / "slot1.xml";
        if (c.first_existed) write_file_atomically(a, "old picture");
        fs::create_directories(b / "inside");
        const FileBytes files[] = {{a, "new picture", c.first_removed}, {b, "new document"}};
        EXPECT_THROW(write_files_atomically(files), std::runtime_error);
        if (c.first_existed) {
            EXPECT_EQ(contents(a), "old picture");
        } else {
            EXPECT_FALSE(fs::exists(a));
        }
        EXPECT_TRUE(fs::is_directory(b));
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
        EXPECT_EQ(entries, c.first_existed ? 2u : 1u);
    }
}

// Temporary files of a write that was stopped part-way go when the engine starts: only
// ours, only old ones (a second copy of the game may be writing), only in the data folder.
TEST(DataFolderTest, TheEngineRemovesStaleTemporaryFilesOfItsOwn) {
    TempDir tmp;
    const fs::path dir = tmp.path();
    const auto make = [&](const fs::path& p, bool old) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        if (old) fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
        return !old ||
               fs::last_write_time(p) < fs::file_time_type::clock::now() - std::chrono::minutes(1);
    };
    const struct {
        fs::path path;
        bool old;
        bool removed;
    } cases[] = {
        {dir / ".slot3.xml.tmp4821", true, true},
        {dir / ".slot3.jpg.tmp12", true, true},
        {dir / ".prefs.json.tmp99999", true, true},
        {dir / ".slot0.jpg.old301", true, true},
        {dir / ".slot3.xml.tmp4822", false, false},   // a write under way
        {dir / "slot3.xml.tmp4821", true, false},     // not hidden: not ours
        {dir / ".slot3.xml.tmp", true, false},        // no number
        {dir / ".slot3.xml.tmp123456", true, false},  // a longer number than ours
        {dir / ".tmp4821", true, false},              // no name
        {dir / "notes.txt", true, false},
        {dir / "screenshots" / ".shot.png.tmp11", true, false},
    };
    for (const auto& c : cases) {
        if (!make(c.path, c.old)) GTEST_SKIP() << "file times cannot be set here";
    }
    fs::create_directories(dir / ".slot4.xml.tmp77");
    { Engine engine{EngineConfig::headless(dir)}; }
    for (const auto& c : cases) EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    EXPECT_TRUE(fs::is_directory(dir / ".slot4.xml.tmp77"));
}

TEST(DataFolderTest, AFailedWriteNamesTheFileAndTheReason) {
    TempDir dir;
    const fs::path missing = dir.path() / "no such folder" / "slot1.xml";
    try {
        write_file_atomically(missing, "x");
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(missing.string()), std::string::npos) << what;
        EXPECT_NE(what.find("No such file"), std::string::npos) << what;
    }
}

// What stands under a file's name in the data folder is the player's; a read takes only a
// regular file and never waits on anything else.
TEST(DataFolderTest, ReadTakesOnlyARegularFileAndNeverWaits) {
    if (!can_guard_a_wait()) GTEST_SKIP() << "no second thread here to free an open that waits";
    TempDir dir;
    const fs::path fifo = dir.path() / "slot1.xml";
    make_fifo(fifo);
    make_socket(dir.path() / "slot2.xml");
    fs::create_directory(dir.path() / "slot3.xml");
    fs::create_symlink("/dev/zero", dir.path() / "slot4.jpg");
    write_file_atomically(dir.path() / "slot5.xml", "12345");
    const struct {
        const char* name;
        std::uintmax_t max_bytes;
        ReadStatus status;
    } cases[] = {
        {"slot1.xml", kAnySize, ReadStatus::NotAFile},
        {"slot2.xml", kAnySize, ReadStatus::NotAFile},
        {"slot3.xml", kAnySize, ReadStatus::Folder},
        {"slot4.jpg", kAnySize, ReadStatus::NotAFile},
        {"slot5.xml", 5, ReadStatus::Ok},
        {"slot5.xml", 4, ReadStatus::TooLarge},
        {"slot0.xml", kAnySize, ReadStatus::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.max_bytes));
        std::string text = "left over";
        ReadResult read;
        ASSERT_TRUE(returns_without_waiting_on(
            fifo, [&] { read = read_file(dir.path() / c.name, text, c.max_bytes); }));
        EXPECT_EQ(read.status, c.status) << read.reason;
        EXPECT_EQ(text, c.status == ReadStatus::Ok ? "12345" : "");
        EXPECT_EQ(read.reason.empty(), c.status == ReadStatus::Ok) << read.reason;
    }
}

}  // namespace
}  // namespace eng::test
