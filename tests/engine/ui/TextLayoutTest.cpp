#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMetrics.h"

namespace eng {
namespace {

// One unit per character (a UTF-8 sequence counts once).
float characters(std::string_view s) {
    float n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> lines_of(std::string_view text, float width, bool wrap = true) {
    std::vector<std::string> out;
    for (const std::string_view l : break_text_lines(text, width, wrap, characters)) {
        out.emplace_back(l);
    }
    return out;
}

TEST(TextLayout, LinesBreakAtSpacesOnlySoNumbersStayWhole) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A range and decimal points would be break points for a wrap that also breaks after
        // punctuation; here they hold together.
        {"(x -100..100, y 0.5)", 11, {"(x", "-100..100,", "y 0.5)"}},
        {"at 12.5 s", 5, {"at", "12.5", "s"}},
        {"fits as it is", 20, {"fits as it is"}},
        {"a   b", 2, {"a", "b"}},
        {"two\nparagraphs wrap", 10, {"two", "paragraphs", "wrap"}},
        {"", 5, {""}},
        // A word wider than the line is cut, never inside a character.
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lines, lines_of(c.text, c.width)) << c.text;
    }
    EXPECT_EQ((std::vector<std::string>{"no wrap here", "x"}),
              lines_of("no wrap here\nx", 3, false));
}

TEST(TextLayout, InkRectFollowsAlignmentAndLines) {
    TextStyle style;
    style.size = 10.0f;
    style.align = TextAlign::MiddleRight;
    const Rect r{0, 0, 100, 100};
    const Rect ink = text_ink_rect(r, "abcd\nab", style,
                                   [](std::string_view s) { return characters(s) * 5.0f; });
    EXPECT_FLOAT_EQ(80.0f, ink.x);  // the longer line, right-aligned
    EXPECT_FLOAT_EQ(20.0f, ink.width);
    EXPECT_FLOAT_EQ(text_block_height(2, 10.0f, 1.0f), ink.height);
    EXPECT_FLOAT_EQ(50.0f, ink.y + ink.height * 0.5f);  // centred
    // A closing line break moves nothing and covers nothing.
    style.align = TextAlign::UpperLeft;
    const Rect top =
        text_ink_rect(r, "ab\n", style, [](std::string_view s) { return characters(s) * 5.0f; });
    EXPECT_FLOAT_EQ(100.0f, top.y_max());
    EXPECT_FLOAT_EQ(10.0f, top.height);
}

TEST(TextMetrics, WidthsGrowWithSizeAndBoldIsWider) {
    const TextMetrics& m = TextMetrics::ui();
    const float w = m.width("Checking...", 20.0f, false);
    EXPECT_GT(w, 0.0f);
    EXPECT_NEAR(2.0f * w, m.width("Checking...", 40.0f, false), 0.01f);
    EXPECT_GT(m.width("CHECK", 24.0f, true), m.width("CHECK", 24.0f, false));
    EXPECT_FLOAT_EQ(0.0f, m.width("", 24.0f, false));
}

}  // namespace
}  // namespace eng
