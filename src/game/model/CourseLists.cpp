/*
 * Copies, compares and sizes whole courses held as lists of shared records. deep_copy clones
 * record by record, so the result keeps the shape of its source, null entries included.
 * same_course walks two courses in step and stops at the first difference. course_bytes adds up an
 * estimate from record counts and parameter array lengths. None of them changes its input or keeps
 * state between calls.
 */
#include "game/model/CourseLists.h"

#include <cstdint>

#include "engine/math/FloatBits.h"

namespace game {

namespace {

// Each record sits behind a shared pointer: the record, the pointer's control block and the
// pointer itself.
constexpr std::size_t kSharedOverhead = 2 * sizeof(void*) + 16;  // bytes

FloatArray copy_array(const FloatArray& a) {
    return a ? std::make_shared<std::vector<float>>(*a) : nullptr;
}

// Compares bit patterns: 0.0f and -0.0f differ, while a NaN equals a NaN with the same bits. A
// plain == would decide both cases the other way.
bool same_float(float a, float b) {
    return eng::float_bits(a) == eng::float_bits(b);
}

bool same_vec(eng::Vec3 a, eng::Vec3 b) {
    return same_float(a.x, b.x) && same_float(a.y, b.y) && same_float(a.z, b.z);
}

bool same_array(const FloatArray& a, const FloatArray& b) {
    // A missing array equals only another missing one; null against an empty array is false.
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if (!same_float((*a)[i], (*b)[i])) return false;
    }
    return true;
}

bool same_command(const RailCommand& a, const RailCommand& b) {
    return a.type == b.type && same_vec(a.point, b.point) && same_array(a.param1, b.param1) &&
           same_array(a.param2, b.param2);
}

bool same_vertex(const RailVertex& a, const RailVertex& b) {
    return a.type == b.type && same_vec(a.point, b.point) && same_vec(a.bezier_f, b.bezier_f) &&
           same_vec(a.bezier_r, b.bezier_r) && same_vec(a.up, b.up) &&
           same_float(a.degree, b.degree) && same_vec(a.bank, b.bank) && a.index == b.index;
}

bool same_camera(const RailCamera& a, const RailCamera& b) {
    return same_vec(a.point, b.point) && same_vec(a.rot, b.rot);
}

// Lists of shared records, compared record by record; a null entry equals only a null one.
template <typename Ptr, typename Same>
bool same_list(const std::vector<Ptr>& a, const std::vector<Ptr>& b, Same same) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) {
            if (a[i] || b[i]) return false;
            continue;
        }
        // Entries that point at the same record count as equal without a look inside, so comparing
        // lists that share records stays cheap.
        if (a[i] != b[i] && !same(*a[i], *b[i])) return false;
    }
    return true;
}

}  // namespace

RailCommandPtr deep_copy(const RailCommand& cmd) {
    RailCommandPtr copy = cmd.Clone();
    // Until both arrays are replaced, the clone still points at those of `cmd`, and a write
    // through it would change the source.
    copy->param1 = copy_array(cmd.param1);
    copy->param2 = copy_array(cmd.param2);
    return copy;
}

CourseLists deep_copy(const CourseLists& course) {
    CourseLists c;
    c.commands.reserve(course.commands.size());
    for (const RailCommandPtr& cmd : course.commands) {
        // A null entry keeps its place, so an index means the same command in both courses.
        c.commands.push_back(cmd ? deep_copy(*cmd) : nullptr);
    }
    c.rails.reserve(course.rails.size());
    for (const RailVertexList& rail : course.rails) {
        RailVertexList& out = c.rails.emplace_back();
        out.reserve(rail.size());
        for (const RailVertexPtr& v : rail) out.push_back(v ? v->Clone() : nullptr);
    }
    c.cameras.reserve(course.cameras.size());
    for (const RailCameraPtr& cam : course.cameras)
        c.cameras.push_back(cam ? cam->Clone() : nullptr);
    return c;
}

bool same_course(const CourseLists& a, const CourseLists& b) {
    if (!same_list(a.commands, b.commands, same_command)) return false;
    if (!same_list(a.cameras, b.cameras, same_camera)) return false;
    if (a.rails.size() != b.rails.size()) return false;
    for (std::size_t i = 0; i < a.rails.size(); ++i) {
        if (!same_list(a.rails[i], b.rails[i], same_vertex)) return false;
    }
    return true;
}

std::size_t course_bytes(const CourseLists& course) {
    std::size_t bytes = sizeof(CourseLists);
    for (const RailCommandPtr& cmd : course.commands) {
        bytes += sizeof(RailCommand) + kSharedOverhead;
        if (!cmd) continue;
        for (const FloatArray* a : {&cmd->param1, &cmd->param2}) {
            // With 4-byte floats, an array of 3 values adds 12 bytes to the fixed cost and a null
            // one adds nothing. An array shared by two commands is counted for both.
            if (*a)
                bytes +=
                    sizeof(std::vector<float>) + kSharedOverhead + (*a)->size() * sizeof(float);
        }
    }
    for (const RailVertexList& rail : course.rails) {
        bytes += sizeof(RailVertexList) + rail.size() * (sizeof(RailVertex) + kSharedOverhead);
    }
    bytes += course.cameras.size() * (sizeof(RailCamera) + kSharedOverhead);
    return bytes;
}

}  // namespace game
