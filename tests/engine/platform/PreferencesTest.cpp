/*
 * Checks how the settings store keeps typed values in memory, writes them to prefs.json on a flush
 * and reads them back. The tests share a fixture that supplies a temporary folder and a log. They
 * typically prepare bytes or an odd entry under the file's name, construct a Preferences on that
 * path, then look at its getters, its problem text, the log and the folder. Constructing a second
 * Preferences on the same path is how a test sees what reached the disk, as opposed to what the
 * first one holds in memory. The later tests feed damaged, oversized or non-file input, which must
 * neither stop the start nor cost more settings than necessary.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/TempDir.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SpecialFiles.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so the folder starts empty and the log starts
// clean. Tests that loop over cases have to reset both themselves.
class PreferencesTest : public testing::Test {
  protected:
    // Static because it runs in the initializer of log_, while the fixture is still being built.
    static Log quiet_log() {
        Log log;
        log.set_echo(false);
        return log;
    }
    fs::path file() const { return dir_.path() / "prefs.json"; }
    // Binary mode keeps damaged bytes exactly as given. The temporary stream closes at the end of
    // the statement, so the bytes are in the file before the next line runs.
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    // The read's status is dropped: a file that cannot be read gives an empty string, and the
    // caller's own expectation then fails.
    std::string contents() const {
        std::string text;
        read_file(file(), text);
        return text;
    }
    // The order of a directory iteration is unspecified, so compare the result without regard to
    // order.
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    TempDir dir_;
    Log log_ = quiet_log();
};

TEST_F(PreferencesTest, PendingValuesAreReadableAndReachTheFileAtFlush) {
    Preferences prefs(file(), log_);
    prefs.set_int("current_ball_count", 3);
    prefs.set_float("volume", 0.1f);
    prefs.set_string("course_name0", "Loop de loop");
    // Before any flush the getters must already answer with the pending values.
    EXPECT_EQ(prefs.get_int("current_ball_count"), 3);
    EXPECT_EQ(prefs.get_float("volume"), 0.1f);
    EXPECT_EQ(prefs.get_string("course_name0"), "Loop de loop");
    EXPECT_TRUE(prefs.dirty());
    EXPECT_FALSE(fs::exists(file()));
    // A separate store on the same path sees only the disk. There is no file yet, so it gives the
    // default, -1, and not the pending 3.
    EXPECT_EQ(Preferences(file(), log_).get_int("current_ball_count", -1), -1);

    ASSERT_TRUE(prefs.flush());
    EXPECT_FALSE(prefs.dirty());
    prefs.set_int("check_sound", 1);  // pending again: not in the file yet
    Preferences reread(file(), log_);
    EXPECT_EQ(reread.get_int("current_ball_count"), 3);
    // 0.1 has no exact binary form, so this exact comparison holds only if the text written has
    // enough digits to give the same float back.
    EXPECT_EQ(reread.get_float("volume"), 0.1f);
    EXPECT_EQ(reread.get_string("course_name0"), "Loop de loop");
    EXPECT_FALSE(reread.has_key("check_sound"));

    // The deletion and the still pending check_sound go out in the same flush.
    prefs.delete_key("volume");
    ASSERT_TRUE(prefs.flush());
    Preferences after_delete(file(), log_);
    EXPECT_FALSE(after_delete.has_key("volume"));
    EXPECT_EQ(after_delete.get_int("check_sound"), 1);
    // The log saw all the stores above, so neither the missing file at the start nor any of the
    // flushes may have raised a warning.
    EXPECT_EQ(log_.count(LogLevel::Warning) + log_.count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, ValuesKeepTheirType) {
    Preferences prefs(file(), log_);
    prefs.set_int("i", 1);
    // A whole-numbered float is the hard case: the number alone could be read back as an int, so
    // the type has to survive in the file as well.
    prefs.set_float("f", 1.0f);
    prefs.set_string("s", "1");
    prefs.set_string("premium_date", "-8585412345678901234");
    prefs.set_int("big", std::numeric_limits<int>::min());
    ASSERT_TRUE(prefs.flush());

    const Preferences reread(file(), log_);
    // The same expectations run on the store that was written and on the one read from disk, so a
    // reload must not change a type.
    for (const Preferences* p : {static_cast<const Preferences*>(&prefs), &reread}) {
        EXPECT_EQ(p->get_int("i", 7), 1);
        // A getter of another type gives the caller's default and does not convert: the int 1
        // asked for as a float yields 7.5, not 1.0.
        EXPECT_EQ(p->get_float("i", 7.5f), 7.5f);
        EXPECT_EQ(p->get_string("i", "none"), "none");
        EXPECT_EQ(p->get_float("f", 7.5f), 1.0f);
        EXPECT_EQ(p->get_int("f", 7), 7);
        EXPECT_EQ(p->get_string("s"), "1");
        EXPECT_EQ(p->get_int("s", 7), 7);
        EXPECT_EQ(p->get_string("premium_date"), "-8585412345678901234");
        EXPECT_EQ(p->get_int("big"), std::numeric_limits<int>::min());
        EXPECT_EQ(p->get_int("absent", -1), -1);
        EXPECT_TRUE(std::holds_alternative<float>(*p->get("f")));
    }
}

TEST_F(PreferencesTest, FlushReplacesTheFileThroughARename) {
    write("{}");
    const fs::path old_link = dir_.path() / "old-prefs";
    std::error_code linked;
    // A hard link is a second name for the same file. Writing in place would change what both
    // names show; a rename over prefs.json leaves the old bytes under old-prefs.
    fs::create_hard_link(file(), old_link, linked);
    if (linked) GTEST_SKIP() << "no hard links here: " << linked.message();
    Preferences prefs(file(), log_);
    prefs.set_int("gdpr_consent", 2);
    ASSERT_TRUE(prefs.flush());
    // The old file was not written into: a new one took its name.
    std::string old_text;
    read_file(old_link, old_text);
    EXPECT_EQ(old_text, "{}");
    EXPECT_NE(contents().find("gdpr_consent"), std::string::npos);
    // The exact list also proves that no temporary file stays behind after the flush.
    EXPECT_THAT(folder(), testing::UnorderedElementsAre("prefs.json", "old-prefs"));
}

TEST_F(PreferencesTest, AFailedFlushLeavesTheOldFileAndSaysSo) {
    // Constructed while "blocked" does not exist yet, so the obstacle put there below is first met
    // by the flush.
    Preferences prefs(dir_.path() / "blocked" / "prefs.json", log_);
    write("in the way");
    fs::rename(file(), dir_.path() / "blocked");  // a file where the folder should be
    prefs.set_int("x", 1);
    EXPECT_FALSE(prefs.flush());
    // A failed flush keeps the change pending, and the value stays readable.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(log_.contains(LogLevel::Error, "preferences"));
    EXPECT_EQ(prefs.get_int("x"), 1);
}

// A damaged file must not cost the player every setting: what reads is kept, the file is
// set aside for whoever wants to look at it, and a sound one takes its place at once.
TEST_F(PreferencesTest, ADamagedFileKeepsWhatReadsAndIsSetAside) {
    // The intact entry that the cases place before or after the damage. Its value 2 differs from
    // the default -1 used below, so a lost entry cannot pass for a kept one.
    const std::string good = "\"gdpr_consent\": {\"type\": \"int\", \"value\": 2}";
    // Inputs range from an empty file and cut-off JSON to entries of the wrong shape, type or
    // range; 1099511627776 is 2^40, too big for an int. The last case passes its length, 10,
    // because a plain literal would end at the first NUL.
    const struct {
        std::string bytes;
        bool keeps_good;
    } cases[] = {
        {"", false},
        {"{" + good + ", \"a\": {\"type\": \"int\", \"value\": 1", true},  // cut short
        {"{" + good + ", \"a\": {\"type\": \"int\", \"va", true},
        {"[1, 2, 3]", false},
        {"{\"a\": 5, " + good + "}", true},
        {"{\"a\": {\"type\": \"int\", \"value\": \"five\"}, " + good + "}", true},
        {"{" + good + ", \"a\": {\"type\": \"int\"}}", true},
        {"{" + good + ", \"a\": {\"type\": \"int\", \"value\": 1e30}}", true},
        {"{" + good + ", \"a\": {\"type\": \"int\", \"value\": 1099511627776}}", true},
        {"{" + good + ", \"a\": {\"type\": \"float\", \"value\": \"lots\"}}", true},
        {"{" + good + ", \"a\": {\"type\": \"bool\", \"value\": true}}", true},
        {"{" + good + ", \"a\": [1, 2]}", true},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        log_.clear();
        // Without this, the copy set aside by the previous case could satisfy the check below.
        fs::remove(file().string() + ".bad");
        write(c.bytes);
        Preferences prefs(file(), log_);
        EXPECT_FALSE(prefs.has_key("a"));
        EXPECT_EQ(prefs.get_int("gdpr_consent", -1), c.keeps_good ? 2 : -1);
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "settings file"));
        EXPECT_NE(prefs.problem(), "");

        // The damaged bytes are kept aside; the file in place reads cleanly with what was kept.
        std::string aside;
        ASSERT_TRUE(read_file(file().string() + ".bad", aside));
        EXPECT_EQ(aside, c.bytes);
        // Cleared so that the count at the end covers only the second read, which has to be quiet.
        log_.clear();
        Preferences reread(file(), log_);
        EXPECT_EQ(reread.problem(), "");
        EXPECT_EQ(reread.get_int("gdpr_consent", -1), c.keeps_good ? 2 : -1);
        EXPECT_EQ(log_.count(LogLevel::Warning), 0);
    }
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileKeepsValuesInMemory) {
    fs::create_directory(file());
    Preferences prefs(file(), log_);
    EXPECT_NE(prefs.problem(), "");
    prefs.set_int("current_ball_count", 4);
    // Nothing can be saved here, yet flush reports success: the store has settled for memory, and
    // the folder must stay untouched.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(prefs.get_int("current_ball_count"), 4);
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PreferencesTest, AMissingFileReadsAsEmptyQuietly) {
    Preferences prefs(file(), log_);
    EXPECT_EQ(prefs.get_string("course_name1", "Slot 2"), "Slot 2");
    EXPECT_TRUE(log_.entries().empty());
    // Reading alone must not create the file.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferencesTest, OddValuesDoNotCostTheOtherKeys) {
    Preferences prefs(file(), log_);
    prefs.set_int("current_course", 3);
    // JSON has no number for NaN or infinity, so these need a form of their own in the file.
    prefs.set_float("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.set_float("inf", -std::numeric_limits<float>::infinity());
    prefs.set_string("course_name2", std::string("caf\xC3", 4));  // cut inside a character
    ASSERT_TRUE(prefs.flush());

    Preferences reread(file(), log_);
    EXPECT_EQ(reread.get_int("current_course"), 3);
    // NaN compares unequal to itself, hence isnan.
    EXPECT_TRUE(std::isnan(reread.get_float("nan")));
    EXPECT_EQ(reread.get_float("inf"), -std::numeric_limits<float>::infinity());
    // Only the three whole characters are fixed; what becomes of the cut byte is left open.
    EXPECT_EQ(reread.get_string("course_name2").substr(0, 3), "caf");
    EXPECT_EQ(log_.count(LogLevel::Warning), 0);
}

// Key and value go in raw, without quoting or escaping, so that a case can build broken JSON. A
// string value must bring its own quotes: entry("a", "int", "1.5") gives "a": {"type": "int",
// "value": 1.5}.
std::string entry(const std::string& key, const std::string& type, const std::string& value) {
    return "\"" + key + "\": {\"type\": \"" + type + "\", \"value\": " + value + "}";
}

// A value that does not read costs its own key: the entries after it still read, the file
// is set aside all the same.
TEST_F(PreferencesTest, AValueThatDoesNotReadCostsItsOwnKeyOnly) {
    // The brackets balance, so the entries after it can still be found. A reader that recursed
    // once per level could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The numeric cases sit just past a limit or well beyond it: 1e400 exceeds a double (about
    // 1.8e308), 1e39 exceeds a float (about 3.4e38), and -2147483649 is one below the smallest
    // int.
    const struct {
        const char* what;
        std::string entry;
    } cases[] = {
        {"an int past double", entry("a", "int", "1e400")},
        {"a float past double", entry("a", "float", "1e400")},
        {"a float past float", entry("a", "float", "1e39")},
        {"an int past int", entry("a", "int", "-2147483649")},
        {"a fraction as int", entry("a", "int", "1.5")},
        {"bytes that are not UTF-8", entry("a", "string", "\"caf\xE9\"")},
        {"an overlong UTF-8 form", entry("a", "string", "\"\xC0\xAF\"")},
        {"a lone high surrogate", entry("a", "string", "\"\\ud800\"")},
        {"a lone low surrogate", entry("a", "string", "\"x\\udc00\"")},
        {"a high surrogate before a letter", entry("a", "string", "\"\\ud800\\u0041\"")},
        {"an unknown escape", entry("a", "string", "\"\\q\"")},
        {"a short unicode escape", entry("a", "string", "\"\\u12\"")},
        {"a control byte in a string", entry("a", "string", "\"a\tb\"")},
        {"a bare word", entry("a", "int", "tru")},
        {"a number with a plus", entry("a", "int", "+1")},
        {"a leading zero", entry("a", "int", "01")},
        {"a nested value 100000 deep", entry("a", "int", deep)},
        {"an entry nested 100000 deep", "\"a\": " + deep},
        {"a key that is not UTF-8", entry("\xFF", "int", "1")},
        {"a string as float", entry("a", "float", "\"lots\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        fs::remove(file().string() + ".bad");
        // The bad entry stands between two good ones, so the test shows both that earlier values
        // are kept and that reading resumes after the damage.
        const std::string bytes = "{" + entry("before", "int", "1") + ", " + c.entry + ", " +
                                  entry("gdpr_consent", "int", "2") + "}";
        write(bytes);
        Preferences prefs(file(), log_);
        EXPECT_FALSE(prefs.has_key("a"));
        EXPECT_EQ(prefs.get_int("before"), 1);
        EXPECT_EQ(prefs.get_int("gdpr_consent"), 2) << "the consent question must not come back";
        EXPECT_NE(prefs.problem().find("1 value does not read"), std::string::npos)
            << prefs.problem();
        std::string aside;
        ASSERT_TRUE(read_file(file().string() + ".bad", aside));
        EXPECT_EQ(aside, bytes);
        // Read from the replacement file, so the kept value has reached the disk without a flush
        // by the test.
        EXPECT_EQ(Preferences(file(), log_).get_int("gdpr_consent"), 2);
    }
}

// Whatever the game wrote reads back exactly; the reader is not stricter than the writer.
TEST_F(PreferencesTest, EverythingTheGameWritesReadsBack) {
    Preferences prefs(file(), log_);
    // Covers characters that JSON must escape, a control byte, and UTF-8 sequences of two, four
    // and three bytes.
    const std::string text =
        "quote \" backslash \\ slash / tab \t newline \n \x01 caf\xC3\xA9 "
        "\xF0\x9F\x8E\xB1 \xE2\x82\xAC";
    // Used as key and value alike, since both need the same escaping.
    prefs.set_string(text, text);
    prefs.set_string("empty", "");
    prefs.set_float("float max", std::numeric_limits<float>::max());
    prefs.set_float("lowest", std::numeric_limits<float>::lowest());
    prefs.set_float("tiny", std::numeric_limits<float>::denorm_min());
    prefs.set_float("third", 1.0f / 3.0f);
    prefs.set_float("minus zero", -0.0f);
    prefs.set_float("big", 1e20f);
    prefs.set_int("max", std::numeric_limits<int>::max());
    prefs.set_int("min", std::numeric_limits<int>::min());
    ASSERT_TRUE(prefs.flush());

    Preferences reread(file(), log_);
    EXPECT_EQ(reread.problem(), "");
    EXPECT_EQ(reread.get_string(text), text);
    EXPECT_TRUE(reread.has_key("empty"));
    for (const char* key : {"float max", "lowest", "tiny", "third", "minus zero", "big"}) {
        EXPECT_EQ(reread.get_float(key), prefs.get_float(key)) << key;
    }
    // -0.0f equals 0.0f, so the comparison in the loop cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(reread.get_float("minus zero")));
    EXPECT_EQ(reread.get_int("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(reread.get_int("min"), std::numeric_limits<int>::min());
}

// Builds one well-formed object in which "key<i>" holds i; n of 0 gives "{}".
std::string many_entries(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) {
        if (i) text += ",\n";
        text += entry("key" + std::to_string(i), "int", std::to_string(i));
    }
    return text + "}";
}

// However large or deep a file is, the start goes on: settings are flat and few, so a
// file far past what the game writes is set aside unread, and one nested deep at the top
// holds no settings.
TEST_F(PreferencesTest, NoFileCanStopAStart) {
    // At a little over 40 bytes an entry, the first case is roughly 430 KB and must still load,
    // while the second, about ten times that, must be refused. The size limit has to lie between
    // them.
    const struct {
        const char* what;
        std::string bytes;
        bool read;
    } cases[] = {
        {"10000 entries", many_entries(10000), true},
        {"100000 entries", many_entries(100000), false},
        {"nested 100000 deep", std::string(100000, '['), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        fs::remove(file());
        fs::remove(file().string() + ".bad");
        write(c.bytes);
        Preferences prefs(file(), log_);
        EXPECT_EQ(prefs.problem().empty(), c.read) << prefs.problem();
        // key9999 is the last entry of the first case, so it proves the file was read to its end.
        // The second case contains it too, so -1 there shows that nothing was taken.
        EXPECT_EQ(prefs.get_int("key9999", -1), c.read ? 9999 : -1);
        EXPECT_EQ(fs::exists(file().string() + ".bad"), !c.read);
    }
}

// A pipe, a device or a socket in the file's place is told like a folder there, and the
// start does not wait on it.
TEST_F(PreferencesTest, SomethingOtherThanAFileInItsPlaceKeepsValuesInMemory) {
    if (!can_guard_a_wait()) GTEST_SKIP() << "no second thread here to free an open that waits";
    // A pipe under another name, which the last maker links to.
    const fs::path fifo = dir_.path() / "fifo";
    make_fifo(fifo);
    const std::function<void(const fs::path&)> makers[] = {
        [](const fs::path& p) { make_fifo(p); },
        [](const fs::path& p) { make_socket(p); },
        [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
        [&](const fs::path& p) { fs::create_symlink(fifo, p); },
    };
    for (const auto& make : makers) {
        // Removes the entry itself and not what a link points at, so the separate pipe lives on.
        fs::remove(file());
        make(file());
        // symlink_status does not follow links, so for the linked cases the type compared later is
        // that of the link.
        const auto type = fs::symlink_status(file()).type();
        // Optional so that the constructor, the step that might wait, runs inside the guarded call
        // while the object remains for the checks after it.
        std::optional<Preferences> prefs;
        // file() is also the path the guard opens for writing to release a stuck open, and this
        // reaches the pipe through the link as well.
        ASSERT_TRUE(returns_without_waiting_on(file(), [&] { prefs.emplace(file(), log_); }));
        EXPECT_NE(prefs->problem().find("Changes last until the game ends"), std::string::npos)
            << prefs->problem();
        prefs->set_int("current_ball_count", 4);
        EXPECT_TRUE(prefs->flush());
        EXPECT_EQ(prefs->get_int("current_ball_count"), 4);
        EXPECT_EQ(fs::symlink_status(file()).type(), type) << "left as it was";
        EXPECT_FALSE(fs::exists(file().string() + ".bad"));
    }
}

// A link in the file's place is read through, but a save replaces the link: it never
// writes into whatever the link points at.
TEST_F(PreferencesTest, ASaveReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path outside = dir_.path() / "elsewhere.json";
    std::ofstream(outside) << "{" << entry("gdpr_consent", "int", "2") << "}";
    fs::create_symlink(outside, file());
    Preferences prefs(file(), log_);
    EXPECT_EQ(prefs.get_int("gdpr_consent"), 2);
    prefs.set_int("gdpr_consent", 1);
    ASSERT_TRUE(prefs.flush());
    // The name must now belong to a regular file of its own; the new value 1 is read from there,
    // while the link's former target still holds 2.
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(Preferences(file(), log_).get_int("gdpr_consent"), 1);
    std::string untouched;
    read_file(outside, untouched);
    EXPECT_EQ(untouched, "{" + entry("gdpr_consent", "int", "2") + "}");
}

}  // namespace
}  // namespace eng::test
