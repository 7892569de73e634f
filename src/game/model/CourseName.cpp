#include "game/model/CourseName.h"

#include <cstddef>

#include "game/model/SaveData.h"

namespace game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0 for a byte that starts none
// (a stray continuation, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t sequence_length(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return 0;
    for (size_t k = 2; k < n; ++k) {
        if (!is_continuation(static_cast<unsigned char>(s[i + k]))) return 0;
    }
    return n;
}

bool is_edge(char c) {
    return c == ' ' || c == '.';
}

std::string_view without_edges(std::string_view s) {
    while (!s.empty() && is_edge(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_edge(s.back())) s.remove_suffix(1);
    return s;
}

bool ends_with_xml(std::string_view s) {
    if (s.size() < 4) return false;
    const std::string_view ext = s.substr(s.size() - 4);
    return ext[0] == '.' && (ext[1] | 0x20) == 'x' && (ext[2] | 0x20) == 'm' &&
           (ext[3] | 0x20) == 'l';
}

}  // namespace

std::string course_name_from_file(std::string_view file_name) {
    if (const size_t slash = file_name.find_last_of("/\\"); slash != std::string_view::npos) {
        file_name.remove_prefix(slash + 1);
    }
    if (ends_with_xml(file_name)) file_name.remove_suffix(4);
    const std::string_view stem = without_edges(file_name);

    std::string name;
    size_t characters = 0;
    for (size_t i = 0; i < stem.size() && characters < static_cast<size_t>(kCourseNameLimit);) {
        const auto c = static_cast<unsigned char>(stem[i]);
        if (c < 0x20 || c == 0x7F) {
            ++i;  // the prompt takes one line only
            continue;
        }
        const size_t n = sequence_length(stem, i);
        if (n == 0) {
            name += kReplacement;
            ++i;
        } else {
            name.append(stem.substr(i, n));
            i += n;
        }
        ++characters;
    }
    // A name cut short may end in a blank or a dot again.
    return std::string(without_edges(name));
}

}  // namespace game
