#pragma once

#include <cstddef>
#include <vector>

#include "game/model/RailCamera.h"
#include "game/model/RailCommand.h"
#include "game/model/RailVertex.h"

namespace game {

// The three lists a course travels in (script, editor, save file, builder). The containers
// are values; their elements are shared records. The scene controller owns the lists and
// the builder keeps pointers to them, so code that holds a reference to an inner rail must
// not keep it across a push_back on the outer list: use the rail's index.
using RailCommandList = std::vector<RailCommandPtr>;
using RailVertexList = std::vector<RailVertexPtr>;    // one rail, points in order
using RailVertexLists = std::vector<RailVertexList>;  // one entry per rail
using RailCameraList = std::vector<RailCameraPtr>;

// A whole course as the three lists the builder takes.
struct CourseLists {
    RailCommandList commands;
    RailVertexLists rails;
    RailCameraList cameras;
};

// A copy that shares nothing with `course`: every record is new and so is every parameter
// array, which `RailCommand::Clone` would share.
CourseLists deep_copy(const CourseLists& course);
// The same for one command: its parameter arrays are new too.
RailCommandPtr deep_copy(const RailCommand& cmd);

// True when both courses hold the same records in the same order with bitwise-equal values
// (every vertex field, bank and index included), whatever records they share.
bool same_course(const CourseLists& a, const CourseLists& b);

// About how many bytes the records of `course` take in memory.
std::size_t course_bytes(const CourseLists& course);

}  // namespace game
