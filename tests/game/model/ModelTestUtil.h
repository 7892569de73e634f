#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/TempDir.h"
#include "engine/math/MathTestUtil.h"
#include "engine/platform/DataFolder.h"
#include "game/model/RailVertex.h"

using TempDir = eng::test::TempDir;

// prev_bank lives for the whole run; each test starts from the value of a fresh program.
class ModelTest : public testing::Test {
  protected:
    void SetUp() override { game::RailVertex::prev_bank = eng::Vec3::zero(); }
};

inline std::string read_bytes(const std::filesystem::path& p) {
    std::string s;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

inline std::string test_data(const std::string& name) {
    return std::string(ROLLWAY_TEST_DATA) + "/model/" + name;
}

// The slot document tests/data/model/golden_slot3.xml, byte for byte.
inline std::string golden_slot3_text() {
    std::string text;
    EXPECT_TRUE(eng::read_file(test_data("golden_slot3.xml"), text));
    return text;
}
