/*
 * Checks the file side of sharing courses: turning a course name into a file name, copying a
 * course out, and listing the files that can be brought in. The export and listing tests work on
 * real files in a temporary folder. A last test covers splitting comma-separated settings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HostTestFiles.h"
#include "engine/core/CoreTestUtil.h"
#include "engine/host/ExchangeFolder.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/DataFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::read;
using test::write;

TEST(SafeFileStem, KeepsTheNameInsideItsFolder) {
    struct Case {
        std::string name, expected;
    };
    const std::string e_acute = "\xc3\xa9";
    // The limit is 120 bytes, not characters. Each e-acute takes two bytes, so 60 of them fit
    // exactly. With "a" in front, byte 120 would be the first half of a character, so the result
    // stops at 1 + 118 = 119 bytes.
    std::string long_name;
    for (int i = 0; i < 200; ++i) long_name += e_acute;
    // Separators, reserved characters and control characters become "_", and dots at either end
    // are dropped. "../../etc/passwd" first turns into ".._.._etc_passwd" and then loses its
    // leading dots. A name with nothing left becomes "course".
    const Case cases[] = {
        {"My loop course", "My loop course"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "course"},
        {".", "course"},
        {"   ", "course"},
        {"", "course"},
        {".hidden", "hidden"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"tab\there\nnew", "tab_here_new"},
        {"trailing dots...", "trailing dots"},
        {long_name, long_name.substr(0, 120)},
    };
    for (const auto& c : cases) EXPECT_EQ(safe_file_stem(c.name), c.expected) << c.name;
    // A cut through the middle of a two-byte character backs off to the character start.
    EXPECT_EQ(safe_file_stem("a" + long_name), "a" + long_name.substr(0, 118));
}

TEST(ExportCourseFiles, NeverOverwritesAndKeepsPairsTogether) {
    test::TempDir dir;
    const fs::path src = dir.path() / "src";
    // Neither level of this folder exists yet; the export has to create both.
    const fs::path out = dir.path() / "out" / "nested";
    fs::create_directories(src);
    write(src / "slot5.xml", "<CourceData/>");
    write(src / "slot5.jpg", "jpeg");

    auto first = export_course_files(src / "slot5.xml", src / "slot5.jpg", out, "Slot 6");
    EXPECT_EQ(first.document, out / "Slot 6.xml");
    EXPECT_EQ(first.thumbnail, out / "Slot 6.jpg");
    EXPECT_EQ(read(first.document), "<CourceData/>");
    EXPECT_EQ(read(*first.thumbnail), "jpeg");

    // The source now differs from what was exported first, so an overwrite would show in the first
    // file's text.
    write(src / "slot5.xml", "<CourceData>second</CourceData>");
    auto second = export_course_files(src / "slot5.xml", std::nullopt, out, "Slot 6");
    EXPECT_EQ(second.document, out / "Slot 6 (2).xml");
    EXPECT_FALSE(second.thumbnail);
    EXPECT_EQ(read(first.document), "<CourceData/>") << "the earlier export is untouched";

    // Only a stray thumbnail holds "(3)": a pair moves on so the two stay matched, a
    // lone document may take it.
    write(out / "Slot 6 (3).jpg", "someone else's");
    auto third = export_course_files(src / "slot5.xml", src / "slot5.jpg", out, "Slot 6");
    // The plain name and "(2)" are held by earlier documents and "(3)" by the stray picture, so
    // the pair lands on "(4)".
    EXPECT_EQ(third.document, out / "Slot 6 (4).xml");
    EXPECT_EQ(read(out / "Slot 6 (3).jpg"), "someone else's");
    auto fourth = export_course_files(src / "slot5.xml", std::nullopt, out, "Slot 6");
    EXPECT_EQ(fourth.document, out / "Slot 6 (3).xml");
}

TEST(ExportCourseFiles, MissingSourceLeavesNoHalfFile) {
    test::TempDir dir;
    EXPECT_THROW(
        export_course_files(dir.path() / "absent.xml", std::nullopt, dir.path() / "out", "x"),
        std::runtime_error);
    // A failed export must not leave an empty document under the target name.
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "x.xml"));
}

TEST(ListCourseFiles, NewestFirstOnlyVisibleXmlFiles) {
    test::TempDir dir;
    const auto now = fs::file_time_type::clock::now();
    // Numbers are ages in minutes. The two files that must be left out have age 0, so they would
    // head the list if they slipped through. The two ties fall back to name order.
    const std::pair<const char*, int> files[] = {
        {"old.xml", 30},   {"new.XML", 1},   {"middle.xml", 10}, {"b-tie.xml", 20},
        {"a-tie.xml", 20}, {"notes.txt", 0}, {".hidden.xml", 0}};
    for (const auto& [name, minutes_ago] : files) {
        write(dir.path() / name, "x");
        // Times are set by hand, as files written this quickly could otherwise share one.
        fs::last_write_time(dir.path() / name, now - std::chrono::minutes(minutes_ago));
    }
    // A folder is not a course file, even when its name ends in .xml.
    fs::create_directory(dir.path() / "folder.xml");

    std::vector<std::string> names;
    for (const auto& p : list_course_files(dir.path())) names.push_back(p.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"new.XML", "middle.xml", "a-tie.xml", "b-tie.xml",
                                               "old.xml"}));
    EXPECT_TRUE(list_course_files(dir.path() / "missing").empty());
}

TEST(BuildSettings, ListsSplitOnCommas) {
    // Blanks around an item are trimmed and empty items dropped, also after the last comma.
    EXPECT_EQ(split_setting_list(" a, b,,c ,"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(split_setting_list("").empty());
    EXPECT_FALSE(build_settings().ad_unit_id.empty());
}

}  // namespace
}  // namespace eng
