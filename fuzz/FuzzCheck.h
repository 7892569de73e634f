#pragma once

// Shared by the fuzz targets: property checks that stop the run with a readable message,
// bitwise comparisons of course records, and a scratch folder for targets that go through
// files.

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/model/CourseLists.h"

namespace fuzz {

// A property that does not hold is a finding just like a crash: abort so that libFuzzer
// keeps the input and the replay test fails.
[[noreturn]] inline void fail(const char* file, int line, const char* what,
                              const std::string& detail) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                                        \
    do {                                                                \
        if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, #cond, (detail)); \
    } while (0)

inline std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Equal to the bit, except that any NaN matches any NaN: the number text keeps no payloads.
inline bool same(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    uint32_t ua = 0;
    uint32_t ub = 0;
    std::memcpy(&ua, &a, sizeof a);
    std::memcpy(&ub, &b, sizeof b);
    return ua == ub;
}

inline bool same(eng::Vec3 a, eng::Vec3 b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

inline bool same(const game::FloatArray& a, const game::FloatArray& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i) {
        if (!same((*a)[i], (*b)[i])) return false;
    }
    return true;
}

inline bool same(const game::RailVertex& a, const game::RailVertex& b) {
    return a.type == b.type && same(a.point, b.point) && same(a.bezier_f, b.bezier_f) &&
           same(a.bezier_r, b.bezier_r) && same(a.up, b.up) && same(a.degree, b.degree) &&
           same(a.bank, b.bank) && a.index == b.index;
}

inline bool same(const game::RailCommandList& a, const game::RailCommandList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i]->type != b[i]->type || !same(a[i]->point, b[i]->point) ||
            !same(a[i]->param1, b[i]->param1) || !same(a[i]->param2, b[i]->param2)) {
            return false;
        }
    }
    return true;
}

inline bool same(const game::RailCameraList& a, const game::RailCameraList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i]->point, b[i]->point) || !same(a[i]->rot, b[i]->rot)) return false;
    }
    return true;
}

inline bool same(const game::RailVertexLists& a, const game::RailVertexLists& b) {
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) return false;
        for (size_t i = 0; i < a[r].size(); ++i) {
            if (!same(*a[r][i], *b[r][i])) return false;
        }
    }
    return true;
}

// What a course looks like after a trip through the vertex text line: every point as
// Deserialize(Serialize(v)) gives it back.
inline game::RailVertexLists through_text(const game::RailVertexLists& rails) {
    game::RailVertexLists out;
    for (const game::RailVertexList& rail : rails) {
        auto& copy = out.emplace_back();
        for (const game::RailVertexPtr& v : rail) {
            copy.push_back(game::RailVertex::Deserialize(v->Serialize()));
        }
    }
    return out;
}

// One folder per process, made on first use and removed at a normal exit. A crashed run
// leaves it behind, next to the crashing input.
inline const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rollway-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fail(__FILE__, __LINE__, "mkdtemp", pattern);
        return std::filesystem::path(pattern);
    }();
    static const bool cleanup = [] {
        return std::atexit([] {
                   std::error_code ec;
                   std::filesystem::remove_all(dir, ec);
               }) == 0;
    }();
    (void)cleanup;
    return dir;
}

}  // namespace fuzz
