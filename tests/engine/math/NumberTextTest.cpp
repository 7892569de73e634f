/*
 * Pins the text forms of floats and integers and what the readers accept. Two writers are covered:
 * a general form of seven significant digits, and a round-trip form that parse_float must read
 * back to the same bits. The readers return an empty optional for bad text, and their throwing
 * variants name the field and quote the text instead. The last tests change the global locales and
 * repeat a short set of checks, since none of this may depend on them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>

#include "engine/math/FloatBits.h"
#include "engine/math/NumberText.h"

namespace eng {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();
// The smallest float above zero, a subnormal with very few significant bits.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

struct FormatCase {
    float in;
    const char* text;
};

TEST(NumberTextTest, GeneralFormHasSevenSignificantDigits) {
    // Plain notation runs from 0.0001 up to seven digits before the point; outside it the form
    // turns to an exponent of at least two digits. So 9999999 stays plain and 10000000 becomes
    // 1E+07. Trailing zeros are dropped, and the sign of -0 is kept.
    const FormatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {2.5f, "2.5"},
        {-14.0f, "-14"},
        {0.0001f, "0.0001"},
        {1234.5678f, "1234.568"},
        {0.00001f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {180.0f, "180"},
        {1.0f / 3.0f, "0.3333333"},
        {0.000123f, "0.000123"},
        {0.00001234567f, "1.234567E-05"},
        {123456.7f, "123456.7"},
        {-0.05f, "-0.05"},
        {1.4000001f, "1.4"},
        {1e20f, "1E+20"},
        {1e-10f, "1E-10"},
        {kMax, "3.402823E+38"},
        {kTiny, "1.401298E-45"},
        {1234567.5f, "1234568"},  // an exact tie at the seventh digit goes to even
        {1234568.5f, "1234568"},
        {1.99999988f, "2"},  // rounding up carries through every digit
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {kNaN, "NaN"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(format_general(c.in), c.text);
}

TEST(NumberTextTest, RoundTripFormFallsBackToNineDigits) {
    // Seven digits are kept when they read back to the same float; otherwise nine are written.
    // 1234567936 and 1234568064 are neighbours that both shorten to 1.234568E+09. That text lies
    // exactly between them and reads as the first, whose mantissa is even, so only the second
    // needs nine digits. Infinities are spelled INF here, not Infinity as in the general form.
    const FormatCase cases[] = {
        {0.1f, "0.1"},
        {std::nextafter(0.1f, 1.0f), "0.100000009"},
        {std::nextafter(1.0f, 2.0f), "1.00000012"},
        {std::nextafter(0.00001f, 1.0f), "1.00000007E-05"},
        {123456789.0f, "123456792"},  // nine digits stay plain up to exponent 8
        {1234568064.0f, "1.23456806E+09"},
        {1234567936.0f, "1.234568E+09"},
        {3.14159265f, "3.14159274"},
        {0.05f, "0.05"},
        {0.00001f, "1E-05"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {180.0f, "180"},
        {-3.0f, "-3"},
        {kMax, "3.40282347E+38"},
        {kTiny, "1.401298E-45"},
        {kInf, "INF"},
        {-kInf, "-INF"},
        {kNaN, "NaN"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(format_round_trip(c.in), c.text);
}

TEST(NumberTextTest, RoundTripFormReadsBackBitForBit) {
    // The fixed seed repeats the same values on each run of a build. Drawing raw bits rather than
    // numbers also reaches subnormals, infinities and NaNs.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 200000; ++i) {
        const float v = float_from_bits(bits(rng));
        const std::string text = format_round_trip(v);
        const std::optional<float> back = parse_float(text);
        ASSERT_TRUE(back.has_value()) << text;
        // NaN is written without its payload and compares unequal to itself, so only its being a
        // NaN can be checked.
        if (std::isnan(v)) {
            ASSERT_TRUE(std::isnan(*back));
            continue;
        }
        // Comparing bits tells -0 from 0, which == would not.
        ASSERT_EQ(float_bits(*back), float_bits(v)) << text;
    }
}

TEST(NumberTextTest, ParseFloatAcceptsTheInvariantForm) {
    struct Case {
        const char* text;
        float expected;
    };
    // Blanks around the number are skipped, and digits may be missing on one side of the point.
    // 8e-46 is more than half of kTiny (half is about 7.0e-46), so it rounds up to it, while 1e-50
    // falls to zero. A huge exponent is no error: with zero digits the value stays 0, otherwise it
    // becomes infinity.
    const Case cases[] = {
        {"0", 0.0f},
        {"  1.5\t", 1.5f},
        {"\r\n-2.5 ", -2.5f},
        {"-2.5\r", -2.5f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-.25", -0.25f},
        {"007", 7.0f},
        {"1e3", 1000.0f},
        {"1E-05", 0.00001f},
        {"-1.5e+2", -150.0f},
        {"1.234568E+07", 12345680.0f},
        {"0.1", 0.1f},
        {"0.100000009", std::nextafter(0.1f, 1.0f)},
        {"3.40282347E+38", kMax},
        {"1.401298E-45", kTiny},
        {"8e-46", kTiny},
        {"0e99999999999", 0.0f},
        {"INF", kInf},
        {"-INF", -kInf},
        {"+inf", kInf},
        {"Infinity", kInf},
        {"-infinity", -kInf},
        {"1e39", kInf},  // beyond the range: infinity, as the float would round to
        {"-1e39", -kInf},
        {"1e99999999999", kInf},
        {"1e-50", 0.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> v = parse_float(c.text);
        ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*v, c.expected) << '"' << c.text << '"';
    }
    // -0 equals 0 in the table's comparison, so the sign is checked here. It also survives when a
    // negative number is too small and rounds to zero.
    EXPECT_TRUE(std::signbit(*parse_float("-0")));
    EXPECT_TRUE(std::signbit(*parse_float("-1e-50")));
    EXPECT_FALSE(std::signbit(*parse_float("1e-50")));
    for (const char* nan : {"NaN", "nan", " NAN "}) {
        const std::optional<float> v = parse_float(nan);
        ASSERT_TRUE(v.has_value()) << nan;
        EXPECT_TRUE(std::isnan(*v)) << nan;
    }
}

TEST(NumberTextTest, ParseFloatRejectsEverythingElse) {
    // Mostly near misses: a comma for the point, an exponent without digits, a sign set apart or
    // doubled, and a valid number with something after it. A sign is allowed before infinity but
    // not before NaN, and the no-break space does not count as a blank.
    const char* rejected[] = {"",          "   ",  "1,5",     "1.2.3", "abc",   "0x10",
                              "1.5f",      "1e",   "1e+",     "1e.5",  ".",     "-",
                              "+",         "e5",   "- 1",     "1 2",   "--1",   "+-1",
                              "-NaN",      "NaNa", "infinit", "1.5a",  "1_000", "1'0",
                              "\302\2401",  // a no-break space, then the digit
                              "1\xC2\xA0", "(1)",  "1e5e",    "INF1",  "0b1"};
    for (const char* text : rejected) {
        EXPECT_FALSE(parse_float(text).has_value()) << '"' << text << '"';
    }
    // Text that continues after a NUL is garbage too, not a shorter number.
    EXPECT_FALSE(parse_float(std::string_view("1\0"
                                              "5",
                                              3))
                     .has_value());
}

TEST(NumberTextTest, ParseIntegersStrictly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Both ends of the int range are read and the next number beyond each is refused, not wrapped
    // or clamped. The minimum is written as a subtraction because 2147483648 does not fit an int
    // literal.
    const Case cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {"-17", -17},
        {"+5", 5},
        {"007", 7},
        {"\t3\r", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"0x1F", std::nullopt},
        {"- 1", std::nullopt},
        {"+", std::nullopt},
        {"1 000", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_int(c.text), c.expected) << '"' << c.text << '"';

    EXPECT_EQ(parse_int64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parse_int64(" -9223372036854775808 "), INT64_MIN);
    // Far beyond 2^53, so a reader that went through double would lose the last digits.
    EXPECT_EQ(parse_int64("-8585996534613445426"), -8585996534613445426LL);
    EXPECT_EQ(parse_int64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(parse_int64("1.5"), std::nullopt);
}

TEST(NumberTextTest, ThrowingReadersNameTheFieldAndTheText) {
    EXPECT_EQ(parse_float_or_throw(" 2.5 ", "x"), 2.5f);
    EXPECT_EQ(parse_int_or_throw("-3", "type"), -3);
    EXPECT_EQ(parse_int64_or_throw("12345678901", "date"), 12345678901LL);

    struct Case {
        std::string message;
        const char* expected;
    };
    // Runs a reader and returns the text of its ParseError. A call that returns normally gives "no
    // error", which matches no expected message; another kind of exception escapes and fails the
    // test.
    auto message_of = [](auto&& read) {
        try {
            read();
        } catch (const ParseError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The message is the field, then the quoted text, then the reason. Integers out of range get a
    // reason of their own, apart from text that is no integer. The quoted text is kept to one
    // short line: the newline turns into a question mark and the long run of sevens is cut off
    // with dots.
    const Case cases[] = {
        {message_of([] { parse_float_or_throw("1,5", "point x"); }),
         "point x: \"1,5\" is not a number"},
        {message_of([] { parse_int_or_throw("abc", "type"); }), "type: \"abc\" is not an integer"},
        {message_of([] { parse_int_or_throw("99999999999", "type"); }),
         "type: \"99999999999\" is out of the 32-bit integer range"},
        {message_of([] { parse_int64_or_throw("", "date"); }), "date: \"\" is not an integer"},
        {message_of([] { parse_float_or_throw("a\nb", "y"); }), "y: \"a?b\" is not a number"},
        {message_of([] { parse_float_or_throw(std::string(100, '7') + "x", "z"); }),
         "z: \"7777777777777777777777777777777777777777...\" is not a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.message, c.expected);
}

// Restores the C and C++ global locales a test changes.
class LocaleGuard {
  public:
    // A null name only asks for the current locale. The answer is copied into a string because a
    // later setlocale call may overwrite it. The default-constructed std::locale is a copy of the
    // global one at this moment, so the guard must be made before the test changes anything.
    LocaleGuard() : c_locale_(std::setlocale(LC_ALL, nullptr)), cpp_locale_() {}
    // As a destructor this also runs when a test leaves early through GTEST_SKIP.
    ~LocaleGuard() {
        std::setlocale(LC_ALL, c_locale_.c_str());
        std::locale::global(cpp_locale_);
    }

  private:
    std::string c_locale_;
    std::locale cpp_locale_;
};

// Run under each foreign locale. The values have a fraction, or enough digits for grouping, so a
// decimal comma or thousands separator would show. Text in the German style must be refused, not
// read as a number.
void expect_invariant_text() {
    EXPECT_EQ(format_general(2.5f), "2.5");
    EXPECT_EQ(format_general(-1234.5678f), "-1234.568");
    EXPECT_EQ(format_round_trip(std::nextafter(0.1f, 1.0f)), "0.100000009");
    EXPECT_EQ(parse_float("2.5"), 2.5f);
    EXPECT_EQ(parse_float("1234567.5"), 1234567.5f);
    EXPECT_FALSE(parse_float("2,5").has_value());
    EXPECT_FALSE(parse_float("1.234,5").has_value());
    EXPECT_EQ(parse_int("1234567"), 1234567);
}

TEST(NumberTextTest, IgnoresAGermanCLocale) {
    LocaleGuard guard;
    // Systems spell the locale's name differently. setlocale returns null for one it does not know
    // and changes nothing, so the loop stops at the first that works.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"};
    const char* set = nullptr;
    for (const char* name : names) {
        if ((set = std::setlocale(LC_ALL, name)) != nullptr) break;
    }
    if (set == nullptr) GTEST_SKIP() << "no German locale installed";
    // musl (the web build's C library) accepts the name but keeps the point.
    if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        GTEST_SKIP() << "the C library's German locale keeps the decimal point";
    }
    expect_invariant_text();
}

// A C++ global locale with a decimal comma and grouping, which stream-based code would obey.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A byte of value 3, not the digit: groups of three, repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, IgnoresACommaCppLocale) {
    LocaleGuard guard;
    // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
    std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    expect_invariant_text();
}

}  // namespace
}  // namespace eng
