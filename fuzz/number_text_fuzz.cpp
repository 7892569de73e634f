// The invariant number text: strict readers and the two written forms.
//
// Properties: an accepted text means what the C library reads in it (bit for bit); an
// integer text the readers turn down is one that has no value of the type; every written
// form reads back, the round-trip form to the same bits, the general form to a value it
// writes again; the throwing readers agree with the others and quote the text safely.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "engine/math/NumberText.h"

namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Sign and digits only, as the integer readers take them.
bool is_integer_text(const std::string& t) {
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
    }
    return true;
}

void check_message(const eng::ParseError& e) {
    const std::string_view what = e.what();
    FUZZ_CHECK(what.size() < 200, std::string(what));
    for (const char c : what) {
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "control character");
    }
}

void check_written_forms(float v) {
    const std::string rt = eng::format_round_trip(v);
    const std::optional<float> back = eng::parse_float(rt);
    FUZZ_CHECK(back && fuzz::same(*back, v), rt);

    const std::string general = eng::format_general(v);
    const std::optional<float> g = eng::parse_float(general);
    FUZZ_CHECK(g.has_value(), general);
    // Seven digits never push a finite value out of range, and the value they give is one
    // they write again: a course re-saved many times does not drift. (The text itself may
    // change once: "1E+28" reads as the float whose seven digits are "9.999999E+27".)
    FUZZ_CHECK(std::isfinite(*g) == std::isfinite(v), general);
    const std::optional<float> g2 = eng::parse_float(eng::format_general(*g));
    FUZZ_CHECK(g2 && fuzz::same(*g2, *g), general + " -> " + eng::format_general(*g));
    if (std::isnormal(v)) {
        FUZZ_CHECK(std::fabs(*g - v) <= std::fabs(v) * 6e-7f, general);
    }
}

void check_float(std::string_view text) {
    const std::optional<float> v = eng::parse_float(text);
    try {
        const float w = eng::parse_float_or_throw(text, "value");
        FUZZ_CHECK(v && fuzz::same(*v, w), std::string(text));
    } catch (const eng::ParseError& e) {
        FUZZ_CHECK(!v, std::string(text));
        check_message(e);
    }
    if (!v) return;

    const std::string t = trimmed(text);
    char* end = nullptr;
    errno = 0;
    const float c = std::strtof(t.c_str(), &end);
    FUZZ_CHECK(end == t.c_str() + t.size(), "the C library stops early in \"" + t + "\"");
    FUZZ_CHECK(fuzz::same(*v, c), "\"" + t + "\" reads as " + eng::format_round_trip(*v) +
                                      ", the C library says " + eng::format_round_trip(c));
    check_written_forms(*v);
}

template <typename Int>
void check_int(std::string_view text, std::optional<Int> (*parse)(std::string_view),
               Int (*parse_or_throw)(std::string_view, std::string_view)) {
    const std::optional<Int> v = parse(text);
    try {
        const Int w = parse_or_throw(text, "count");
        FUZZ_CHECK(v && *v == w, std::string(text));
    } catch (const eng::ParseError& e) {
        FUZZ_CHECK(!v, std::string(text));
        check_message(e);
    }

    const std::string t = trimmed(text);
    char* end = nullptr;
    errno = 0;
    const long long c = std::strtoll(t.c_str(), &end, 10);
    const bool c_whole = is_integer_text(t) && end == t.c_str() + t.size() && errno != ERANGE &&
                         c >= std::numeric_limits<Int>::min() &&
                         c <= std::numeric_limits<Int>::max();
    FUZZ_CHECK(v.has_value() == c_whole, "\"" + t + "\"");
    if (!v) return;
    FUZZ_CHECK(*v == c, "\"" + t + "\"");
    const std::optional<Int> back = parse(std::to_string(*v));
    FUZZ_CHECK(back && *back == *v, std::to_string(*v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    check_float(text);
    check_int<int>(text, eng::parse_int, eng::parse_int_or_throw);
    check_int<std::int64_t>(text, eng::parse_int64, eng::parse_int64_or_throw);

    // The first four bytes as a float: every value, NaN payloads and subnormals included,
    // must survive the written forms.
    if (size >= sizeof(float)) {
        float v = 0.0f;
        std::memcpy(&v, data, sizeof v);
        check_written_forms(v);
    }
    return 0;
}
