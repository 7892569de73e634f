/*
 * Checks a store of texts kept by name: each listed name can be fetched, an unknown one raises an
 * error that quotes it, and adding under a name already there replaces the text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/TextResources.h"

namespace eng::test {
namespace {

TEST(TextResourcesTest, FetchesByNameAndRaisesForUnknownNames) {
    TextResources text;
    for (const std::string& name : text.names()) {
        EXPECT_TRUE(text.has(name)) << name;
        EXPECT_NO_THROW(text.get(name)) << name;
    }
    EXPECT_FALSE(text.has("no-such-course"));
    try {
        text.get("no-such-course");
        // Reached only when get() returns normally, so a quiet miss fails the test.
        FAIL() << "expected ResourceNotFound";
    } catch (const ResourceNotFound& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("no-such-course"));
    }

    text.add("tiny", "line 1\nline 2\n");
    EXPECT_TRUE(text.has("tiny"));
    EXPECT_EQ(text.get("tiny"), "line 1\nline 2\n");
    EXPECT_THAT(text.names(), testing::Contains("tiny"));
    text.add("tiny", "replaced");
    EXPECT_EQ(text.get("tiny"), "replaced");
    const auto names = text.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "tiny"), 1);
}

}  // namespace
}  // namespace eng::test
