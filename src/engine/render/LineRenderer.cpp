/*
 * Gives a line's points in world space, copied as they are or put through the node's transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Node.h"

namespace eng {

std::vector<Vec3> LineRenderer::world_positions() const {
    if (use_world_space) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(node().transform_point(p));
    return out;
}

}  // namespace eng
