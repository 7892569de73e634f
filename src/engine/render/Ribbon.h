#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace eng {

class LineRenderer;

struct RibbonVertex {
    Vec3 position;
    Color colour;
};

// Turns a line renderer's polyline into triangles (three vertices each) of a ribbon that
// faces `eye`: each point becomes two vertices half the width to either side, across both
// the line and the view direction. Width and colour blend along the line's length.
void build_ribbon(const LineRenderer& line, Vec3 eye, std::vector<RibbonVertex>& out);

}  // namespace eng
