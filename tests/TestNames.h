#pragma once

// Readable names for the cases of value-parameterised tests, so ctest lists
// "PlayTaps.ShortAndStillIsATapElseADrag/quick_15_px" rather than the case's bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_names {

// Letters and digits as they are; every run of anything else becomes one underscore
// (none at either end), which is all a gtest name may hold.
inline std::string readable(std::string_view what) {
    std::string out;
    for (const char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "case" : out;
}

// A name generator for INSTANTIATE_TEST_SUITE_P that names each case by a text member.
template <class Case, class Text>
auto by(Text Case::*member) {
    return
        [member](const testing::TestParamInfo<Case>& info) { return readable(info.param.*member); };
}

}  // namespace testing_names
