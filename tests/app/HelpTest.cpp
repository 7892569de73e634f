// What a new user reads first: `rollway --help` and the README's options table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;

using app::test::read_text;

TEST(Help, ListsEveryCourseCommandAndTheReadmeEveryOption) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    ASSERT_EQ(app::test::run_program(dir.path(), "--help"), 0);
    const std::string help = read_text(dir.path() / "out.txt");
    for (const char* command :
         {"course show", "course convert", "course simulate", "course render"}) {
        EXPECT_NE(help.find(command), std::string::npos) << command << " missing from\n" << help;
    }
    // Every long option the program takes has its row in the README.
    const std::string readme =
        read_text(fs::path(ROLLWAY_TEST_DATA).parent_path().parent_path() / "README.md");
    ASSERT_FALSE(readme.empty());
    const std::regex option("(^|[ ,])(--[a-z][a-z-]*)");
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;  // option rows start "  -h,--help" or "  --x"
        for (std::sregex_iterator m(line.begin(), line.end(), option), end; m != end; ++m) {
            options.insert((*m)[2]);
            break;  // the row's own name; the rest is its description
        }
    }
    EXPECT_GE(options.size(), 10u) << help;
    for (const std::string& o : options) {
        EXPECT_NE(readme.find("| `" + o), std::string::npos) << o << " has no row in README.md";
    }
}

}  // namespace
