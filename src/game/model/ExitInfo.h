#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "game/model/RailVertex.h"

namespace game {

// The course builder's note about one rail exit while it assembles a course. The builder
// names it `Constract::ExitInfo` (`using ExitInfo = game::ExitInfo;`). A new one has no
// points and zero numbers.
struct ExitInfo {
    RailVertexPtr start_point;         // absolute first point of the rail leaving the exit
    std::int32_t command_line = 0;     // ordinal of the command that made the exit
    std::int32_t command_subline = 0;  // 0, or 1 for a splitter's second exit
    RailVertexPtr last_point;          // absolute last point of the rail (a copy)
    eng::Vec3 rail_last_r;             // end of the bank-side running rail after sweeping
    eng::Vec3 rail_last_l;             // end of the opposite running rail
};

}  // namespace game
