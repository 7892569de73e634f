#pragma once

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

}  // namespace game
