#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/math/FloatBits.h"
#include "engine/math/FloatChars.h"
#include "engine/math/NumberText.h"

namespace eng {
namespace {

// Floats that sit on the edges of the conversions, then random bit patterns (mt19937's
// sequence is fixed by the standard, so every build draws the same ones). NaNs are left
// out: their text says nothing about the bits.
std::vector<float> sample_floats(int random_count) {
    const float max = std::numeric_limits<float>::max();
    std::vector<float> out = {0.0f,
                              std::numeric_limits<float>::denorm_min(),
                              std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                              std::numeric_limits<float>::min(),
                              max,
                              std::nextafter(max, 0.0f),
                              0.1f,
                              1.0f / 3.0f,
                              16777215.0f,
                              16777216.0f,
                              1234567.5f,
                              1234568.5f,
                              8589973000.0f,
                              1.99999988f};
    // Around each power of ten the digit count changes.
    for (int e = -45; e <= 38; ++e) {
        const float p = std::pow(10.0f, static_cast<float>(e));
        out.push_back(p);
        out.push_back(std::nextafter(p, 0.0f));
        out.push_back(std::nextafter(p, max));
    }
    // Whole numbers and halves, whose decimal digits end in exact ties.
    for (std::uint32_t i = 1; i < 2000; ++i) {
        out.push_back(static_cast<float>(i * 7919u + 1000000u) + 0.5f);
        out.push_back(static_cast<float>(i * 104729u + 100000000u));
    }
    std::mt19937 rng(7);
    while (static_cast<int>(out.size()) < random_count) {
        const float v = float_from_bits(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(v)) out.push_back(v);
    }
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) out.push_back(-out[i]);
    return out;
}

// Decimal texts that land on, just below and just above the midpoint between v and the next
// float up, written out in full (up to ~160 digits): the cases where a reader's rounding
// shows.
std::vector<std::string> midpoint_texts(float v) {
    const float next = std::nextafter(v, std::copysign(std::numeric_limits<float>::infinity(), v));
    if (!std::isfinite(next)) return {};
    const double mid = (static_cast<double>(v) + static_cast<double>(next)) / 2.0;  // exact
    std::vector<std::string> out;
    for (const double d : {mid, std::nextafter(mid, 0.0), std::nextafter(mid, 2.0 * mid)}) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%.200e", d);
        out.emplace_back(buf);
    }
    return out;
}

// Random decimal texts in every spelling the reader takes: up to 30 digits with the point
// anywhere (or none), an exponent or none, across and beyond the float range.
std::vector<std::string> random_decimal_texts(int count) {
    std::mt19937 rng(11);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string t = rng() % 2 ? "-" : "";
        const std::uint32_t len = 1 + rng() % 30;
        const std::uint32_t point = rng() % (len + 2);  // len + 1: no point
        for (std::uint32_t k = 0; k < len; ++k) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + rng() % 10);
        }
        if (point == len) t += '.';
        if (rng() % 4 != 0) {
            t += rng() % 2 ? 'e' : 'E';
            const int exp = static_cast<int>(rng() % 121) - 60;
            t += (exp >= 0 && rng() % 2) ? "+" : "";
            t += std::to_string(exp);
        }
        out.push_back(t);
    }
    return out;
}

std::uint64_t fnv1a(std::uint64_t h, std::string_view bytes) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The course writer's texts of the sample floats and the floats the reader makes of the
// midpoint and random texts, hashed. The value below is the native build's, whose
// conversions are checked against std::to_chars and std::from_chars value by value below;
// the web build must come to the same.
constexpr std::uint64_t kFingerprint = 14801616087276947893ull;

TEST(FloatCharsTest, TextsAndFloatsAreTheSameOnEveryBuild) {
    std::uint64_t h = 14695981039346656037ull;
    const std::vector<float> floats = sample_floats(50000);
    for (const float v : floats) {
        h = fnv1a(h, format_round_trip(v));
        h = fnv1a(h, format_general(v));
    }
    auto hash_read = [&](const std::string& text) {
        const std::optional<float> v = parse_float(text);
        ASSERT_TRUE(v.has_value()) << text;
        h = fnv1a(h, std::to_string(float_bits(*v)));
    };
    for (const float v : floats) {
        for (const std::string& t : midpoint_texts(v)) hash_read(t);
    }
    for (const std::string& t : random_decimal_texts(50000)) hash_read(t);
    EXPECT_EQ(h, kFingerprint);
}

#if defined(__cpp_lib_to_chars)

TEST(FloatCharsTest, WritesWhatToCharsWrites) {
    for (const float v : sample_floats(300000)) {
        for (const int precision : {6, 8}) {  // the 7- and 9-digit forms
            char buf[64];
            const auto res =
                std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
            ASSERT_EQ(float_to_scientific(v, precision), std::string(buf, res.ptr))
                << float_bits(v);
        }
    }
    for (const float v : sample_floats(20000)) {
        for (const int precision : {0, 1, 3, 10, 16, 40, 100}) {
            char buf[160];
            const auto res =
                std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
            ASSERT_EQ(float_to_scientific(v, precision), std::string(buf, res.ptr))
                << float_bits(v) << " at " << precision;
        }
    }
}

// What std::from_chars makes of the whole text, with an out-of-range result rounded as the
// reader promises: infinity beyond the range, zero below it.
float from_chars_reference(const std::string& text) {
    float v = 0.0f;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(res.ptr, text.data() + text.size()) << text;
    if (res.ec == std::errc::result_out_of_range) {
        // Which side of the range: strtod (the test runs in the "C" locale) says, as it
        // saturates to HUGE_VAL or zero itself.
        const double d = std::strtod(text.c_str(), nullptr);
        const float inf = std::numeric_limits<float>::infinity();
        const bool negative = text.front() == '-';
        const float magnitude = std::fabs(d) > 1.0 ? inf : 0.0f;
        return negative ? -magnitude : magnitude;
    }
    EXPECT_EQ(res.ec, std::errc()) << text;
    return v;
}

TEST(FloatCharsTest, ReadsWhatFromCharsReads) {
    auto expect_same = [](const std::string& text) {
        const std::optional<float> v = parse_float(text);
        ASSERT_TRUE(v.has_value()) << text;
        ASSERT_EQ(float_bits(*v), float_bits(from_chars_reference(text))) << text;
    };
    for (const float v : sample_floats(100000)) {
        char buf[64];
        expect_same(std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr));
        expect_same(format_general(v));  // what the round-trip form reads back first
        for (const std::string& t : midpoint_texts(v)) expect_same(t);
    }
    for (const std::string& t : random_decimal_texts(300000)) expect_same(t);
    // Far outside the range, and digits far beyond what a float holds.
    for (const char* t : {"1e39", "-1e39", "3.4028235e38", "3.40282357e38", "7.006492e-46",
                          "7.006493e-46", "-7.006493e-46", "1e-46", "1e-400", "1e400",
                          "0.000000000000000000000000000000000000000000000000000001e10"}) {
        expect_same(t);
    }
    expect_same("1" + std::string(5000, '0') + "e-5000");
    expect_same("0." + std::string(5000, '0') + "1e5001");
    expect_same("16777217" + std::string(3000, '0') + "1e-3000");  // just over a tie
}

#endif

}  // namespace
}  // namespace eng
