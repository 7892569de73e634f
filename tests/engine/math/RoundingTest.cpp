#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/math/NumberText.h"
#include "engine/math/Rounding.h"

namespace eng {
namespace {

TEST(RoundingTest, RoundsHalvesToEvenThroughFloat) {
    struct Case {
        float in;
        int decimals;
        float expected;
    };
    const Case cases[] = {
        {1.23456f, 4, 1.2346f},  {-1.23456f, 4, -1.2346f}, {0.00125f, 4, 0.0012f},
        {0.00135f, 4, 0.0014f},  {0.125f, 2, 0.12f},       {0.375f, 2, 0.38f},
        {-0.125f, 2, -0.12f},    {2.5f, 0, 2.0f},          {3.5f, 0, 4.0f},
        {-2.5f, 0, -2.0f},       {1.4000001f, 2, 1.4f},    {20.0f, 4, 20.0f},
        {-19.99996f, 4, -20.0f}, {0.00004f, 4, 0.0f},      {123.456789f, 0, 123.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(round_to(c.in, c.decimals), c.expected) << c.in << " to " << c.decimals;
    }
    EXPECT_EQ(round4(1.23456f), 1.2346f);
    EXPECT_EQ(round2(0.125f), 0.12f);
}

TEST(RoundingTest, ZeroComesOutPositive) {
    for (const float v : {-0.00004f, -0.0f, -0.00001f}) {
        const float r = round4(v);
        EXPECT_EQ(r, 0.0f);
        EXPECT_FALSE(std::signbit(r)) << v;
        EXPECT_EQ(format_general(r), "0");
    }
}

TEST(RoundingTest, OddValuesPassThrough) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(round4(kInf), kInf);
    EXPECT_EQ(round4(-kInf), -kInf);
    EXPECT_TRUE(std::isnan(round4(std::numeric_limits<float>::quiet_NaN())));
    // Beyond the 32-bit integer range of the scaled value: no overflow, still near v.
    EXPECT_NEAR(round4(1e9f), 1e9f, 128.0f);
    EXPECT_EQ(round4(300000.5f), 300000.5f);
    // Whole at the scale already: kept as it is, neither scaled out of range nor drifting
    // by a float step on every save.
    EXPECT_EQ(round4(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
    EXPECT_EQ(round4(-1e35f), -1e35f);
    EXPECT_EQ(round4(879755264.0f), 879755264.0f);
    EXPECT_THROW(round_to(1.0f, -1), std::invalid_argument);
    EXPECT_THROW(round_to(1.0f, 10), std::invalid_argument);
}

// Editor positions stay within +-20; rounded, they must print with at most four decimals.
TEST(RoundingTest, RoundedCourseValuesPrintWithFourDecimals) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> dist(-20.0f, 20.0f);
    for (int i = 0; i < 20000; ++i) {
        const float v = dist(rng);
        const float r = round4(v);
        ASSERT_LE(std::abs(r - v), 0.00005f + 2e-6f) << v;
        const std::string text = format_general(r);
        const size_t dot = text.find('.');
        ASSERT_EQ(text.find('E'), std::string::npos) << text;
        if (dot != std::string::npos) {
            ASSERT_LE(text.size() - dot - 1, 4u) << v << " " << text;
        }
    }
}

}  // namespace
}  // namespace eng
