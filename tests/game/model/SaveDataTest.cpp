/*
 * Checks what the static SaveData functions store, when they reach the disk, and how the timed
 * premium window opens and closes. Calls go through SaveData to the attached Preferences, which
 * hold values in memory until a flush writes prefs.json; a second Preferences on the same path
 * shows what was really stored. Time comes from a manual clock, so the window can be tested to the
 * second. SaveData is shared static state: it must be attached before use and detached before the
 * objects behind it are destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ModelTestUtil.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/model/SaveData.h"

using game::SaveData;

namespace {

// 2020-01-01 00:00:00 UTC.
const auto kNewYear2020 =
    std::chrono::system_clock::time_point{} + std::chrono::seconds(1577836800);
// The same moment in steps of 100 ns counted from year 1: (62135596800 + 1577836800) seconds times
// 10000000.
constexpr std::int64_t kNewYear2020Ticks = 637134336000000000;

class SaveDataTest : public testing::Test {
  protected:
    SaveDataTest() : prefs(dir.path() / "prefs.json", log) {
        clock.set_wall(kNewYear2020);
        SaveData::attach(prefs, clock);
    }
    // Runs before the members are destroyed, so SaveData lets go of prefs and clock while both
    // still exist.
    ~SaveDataTest() override { SaveData::detach(); }

    // What a fresh start of the game would read from storage.
    eng::Preferences reopened() { return eng::Preferences(dir.path() / "prefs.json", log); }

    // The order of these members matters: prefs is built from dir and log, so both must be
    // declared before it.
    TempDir dir;
    eng::Log log;
    eng::Preferences prefs;
    eng::ManualClock clock;
};

TEST_F(SaveDataTest, FreshInstallReadsTheDefaults) {
    // Starting at 7 proves that cam_load writes its defaults into both arguments instead of
    // leaving them untouched.
    int type = 7, index = 7;
    SaveData::cam_load(type, index);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(SaveData::savedata_ball_count(), 1);
    EXPECT_FALSE(SaveData::savedata_check_sound());
    EXPECT_FALSE(SaveData::savedata_check_fps());
    EXPECT_EQ(SaveData::savedata_current_course(), -1);
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 0);
    // The two premium queries differ: without any stored flag or date this one is false and
    // savedata_is_premium is true. The timed window below is read through savedata_is_premium2.
    EXPECT_FALSE(SaveData::savedata_is_premium2());
    EXPECT_TRUE(SaveData::savedata_is_premium());
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(SaveData::course_name_get(slot), "Slot " + std::to_string(slot + 1));
    }
    // Reading defaults must not cause a write to disk.
    EXPECT_EQ(prefs.flush_count(), 0);
}

TEST_F(SaveDataTest, KeysTypesAndFlushes) {
    SaveData::cam_save(2, 3);
    SaveData::savedata_gdpr_consent(1);
    SaveData::course_name_set(4, "My loop");
    // Three calls give three flushes, so cam_save stores its two values with a single flush.
    const int flushes = prefs.flush_count();
    EXPECT_EQ(flushes, 3);

    SaveData::savedata_check_sound(true);
    SaveData::savedata_check_fps(true);
    SaveData::savedata_current_course(5);
    EXPECT_EQ(prefs.flush_count(), flushes) << "switches and the current course do not flush";
    EXPECT_TRUE(SaveData::savedata_check_sound()) << "pending values read back at once";
    EXPECT_EQ(SaveData::savedata_current_course(), 5);
    {
        // Read from the disk, not from prefs: the flushed keys are there, while the switches and
        // the course set after the last flush are still missing.
        eng::Preferences stored = reopened();
        EXPECT_EQ(stored.get_int("version", 0), 1);
        EXPECT_EQ(stored.get_int("current_camera_type", -1), 2);
        EXPECT_EQ(stored.get_int("current_camera_index", -1), 3);
        EXPECT_EQ(stored.get_int("gdpr_consent", -1), 1);
        EXPECT_EQ(stored.get_string("course_name4"), "My loop");
        EXPECT_FALSE(stored.has_key("check_sound"));
        EXPECT_FALSE(stored.has_key("current_course"));
    }

    SaveData::savedata_ball_set(4);  // the next flushing write takes the pending values along
    eng::Preferences stored = reopened();
    EXPECT_EQ(stored.get_int("current_ball_count", 0), 4);
    EXPECT_EQ(stored.get_int("check_sound", 0), 1);
    EXPECT_EQ(stored.get_int("check_fps", 0), 1);
    EXPECT_EQ(stored.get_int("current_course", 0), 5);

    // Switching off stores 0 and does not delete the key, as the fallback of -1 would show.
    SaveData::savedata_check_sound(false);
    EXPECT_EQ(prefs.get_int("check_sound", -1), 0);
    int type = 0, index = 0;
    SaveData::cam_load(type, index);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(index, 3);
}

TEST_F(SaveDataTest, BallCountIsClampedBothWays) {
    // These values go in through prefs, past the setter's clamp, because a stored count can be out
    // of range. The getter therefore has to limit it to 1 to 9 on its own.
    for (auto [stored, read] : {std::pair{0, 1}, {-3, 1}, {12, 9}, {5, 5}, {9, 9}}) {
        prefs.set_int("current_ball_count", stored);
        EXPECT_EQ(SaveData::savedata_ball_count(), read) << stored;
    }
    // The setter returns the count it kept, which is also what it stores: 15 gives 9 in both
    // places.
    for (auto [given, kept] : {std::pair{15, 9}, {0, 1}, {1, 1}, {7, 7}}) {
        EXPECT_EQ(SaveData::savedata_ball_set(given), kept) << given;
        EXPECT_EQ(prefs.get_int("current_ball_count", -1), kept) << given;
    }
}

TEST_F(SaveDataTest, SlotNames) {
    prefs.set_string("course_name0", "");
    prefs.set_string("course_name1", " ");
    prefs.set_string("course_name2", "Twister");
    EXPECT_EQ(SaveData::course_name_get(0), "Slot 1");
    // Names are not trimmed, so a single space counts as a name.
    EXPECT_EQ(SaveData::course_name_get(1), " ");
    EXPECT_EQ(SaveData::course_name_get(2), "Twister");
    // Slot 5 has no stored name and still gets a default, numbered one above the slot index.
    EXPECT_EQ(SaveData::course_name_get(5), "Slot 6");
}

TEST_F(SaveDataTest, PremiumDateIsTheLocalDateTimeCode) {
    // A zone other than UTC separates the two counts: the stored code must not contain the 3600
    // seconds, and decoding must add them.
    clock.set_local_offset(3600);
    SaveData::premium_update();
    EXPECT_EQ(prefs.flush_count(), 1);
    EXPECT_EQ(prefs.get_int("premium_flag", 0), 1);
    // 2020-01-01 01:00 local is midnight UTC: the UTC ticks with bit 63 set.
    EXPECT_EQ(prefs.get_string("premium_date"), "-8586237700854775808");
    // Setting bit 63 is the same as subtracting 2^63 from the ticks: 637134336000000000 -
    // 9223372036854775808 = -8586237700854775808.
    EXPECT_EQ(SaveData::encode_local_date(kNewYear2020Ticks), -8586237700854775807 - 1);

    const auto local =
        SaveData::decode_local_ticks(SaveData::encode_local_date(kNewYear2020Ticks), clock);
    EXPECT_EQ(local, kNewYear2020Ticks + 3600 * std::int64_t{10000000});
    // A UTC count below zero (year 1 in a zone east of UTC) wraps by 2^62 and back.
    EXPECT_EQ(SaveData::encode_local_date(-5),
              static_cast<std::int64_t>((std::uint64_t{1} << 63) | ((std::uint64_t{1} << 62) - 5)));
    // The low 62 bits hold 2^62 - 5, which decoding has to recognise as -5 before it adds the hour
    // of offset.
    EXPECT_EQ(SaveData::decode_local_ticks(SaveData::encode_local_date(-5), clock),
              3600 * std::int64_t{10000000} - 5);
}

TEST_F(SaveDataTest, CoolDownLastsSixHundredWholeSeconds) {
    struct Case {
        double after;
        bool open;
    };
    // Elapsed time is cut to whole seconds and the window is open up to and including 600, so
    // 600.9 counts as 600 and 601 closes it. The last case is 3153600000 seconds, more than a
    // 32-bit int can hold.
    for (const Case c : {Case{0, true}, Case{599.5, true}, Case{600, true}, Case{600.9, true},
                         Case{601, false}, Case{86400.0 * 365 * 100, false}}) {
        eng::ManualClock at;
        at.set_local_offset(-18000);
        at.set_wall(kNewYear2020);
        // Attaching again replaces the fixture's clock. The new clock lives for one pass only, so
        // after the loop SaveData needs another attach before it is used.
        SaveData::attach(prefs, at);
        SaveData::premium_update();
        at.advance(c.after);
        const int flushes = prefs.flush_count();
        EXPECT_EQ(SaveData::savedata_is_premium2(), c.open) << c.after;
        EXPECT_EQ(prefs.get_int("premium_flag", -1), c.open ? 1 : 0) << c.after;
        // The query itself closes an expired window: it sets the flag to 0 and flushes once. While
        // the window is open it writes nothing.
        EXPECT_EQ(prefs.flush_count(), flushes + (c.open ? 0 : 1)) << c.after;
    }
}

TEST_F(SaveDataTest, ClosedWindowStaysClosedWithoutReadingTheDate) {
    SaveData::premium_update();
    clock.advance(601);
    EXPECT_FALSE(SaveData::savedata_is_premium2());
    EXPECT_FALSE(prefs.get_string("premium_date").empty()) << "the stored date stays";

    // Back at the moment of the update, the stored date alone would give 0 seconds elapsed and an
    // open window.
    clock.advance(-601);
    const int flushes = prefs.flush_count();
    EXPECT_FALSE(SaveData::savedata_is_premium2()) << "the flag alone decides";
    EXPECT_EQ(prefs.flush_count(), flushes);

    SaveData::premium_update();  // a new interstitial opens the window again
    EXPECT_TRUE(SaveData::savedata_is_premium2());
}

TEST_F(SaveDataTest, ClockSetBackKeepsTheWindowOpenUntilSixHundredSecondsAfterTheMoment) {
    clock.set_wall(kNewYear2020 + std::chrono::hours(1));
    SaveData::premium_update();
    // The elapsed time is now -3600 seconds, which is still not above 600, so the window stays
    // open.
    clock.set_wall(kNewYear2020);  // an hour before the stored moment
    EXPECT_TRUE(SaveData::savedata_is_premium2());
    clock.set_wall(kNewYear2020 + std::chrono::hours(1) + std::chrono::seconds(600));
    EXPECT_TRUE(SaveData::savedata_is_premium2());
    clock.set_wall(kNewYear2020 + std::chrono::hours(1) + std::chrono::seconds(601));
    EXPECT_FALSE(SaveData::savedata_is_premium2());
}

TEST_F(SaveDataTest, UnreadablePremiumDateCountsAsAbsent) {
    // The whole string must be one decimal integer that fits 64 bits: a valid number with a
    // trailing x fails, and so does the last one, which is too large.
    for (const char* date :
         {"", "abc", "12.5", "0x10", "-8586237700854775808x", "99999999999999999999"}) {
        // The flag is set on each pass so that the date decides the answer and not a closed flag.
        prefs.set_int("premium_flag", 1);
        prefs.set_string("premium_date", date);
        const int flushes = prefs.flush_count();
        EXPECT_FALSE(SaveData::savedata_is_premium2()) << date;
        // An unreadable date gives false without a flush, unlike an expired one.
        EXPECT_EQ(prefs.flush_count(), flushes) << date;
    }
    prefs.delete_key("premium_date");
    EXPECT_FALSE(SaveData::savedata_is_premium2());
}

TEST(SaveDataUnattached, ThrowsInsteadOfCrashing) {
    // Needed because the attachment is static and could come from another test. It has to work
    // with nothing attached as well, as when this test runs alone.
    SaveData::detach();
    EXPECT_THROW(SaveData::savedata_ball_count(), std::logic_error);
}

}  // namespace
