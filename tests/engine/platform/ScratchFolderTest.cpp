#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/ScratchFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gone with everything in it, unless kept (what a failed test does with its files).
TEST(ScratchFolder, GoesWithItsFilesUnlessKept) {
    fs::path removed, kept;
    {
        ScratchFolder a("rollway-scratch-test");
        ScratchFolder b("rollway-scratch-test");
        removed = a.path();
        kept = b.path();
        EXPECT_NE(removed, kept);
        for (const fs::path& p : {removed, kept}) {
            fs::create_directories(p / "sub");
            std::ofstream(p / "sub" / "file.txt") << "x";
        }
        b.keep();
    }
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_TRUE(fs::exists(kept / "sub" / "file.txt"));
    fs::remove_all(kept);
}

}  // namespace
}  // namespace eng
