#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/RenderComponent.h"

namespace eng {

// A polyline drawn as a ribbon that turns to face the camera, so its width is in world
// units whatever the driver's line width limits are. The colour blends from the first
// point to the last; lines are unlit and cast no shadows.
class LineRenderer : public RenderComponent {
  public:
    std::vector<Vec3> positions;
    // Positions in world space; false: in the node's local space.
    bool use_world_space = true;
    float start_width = 0.05f;
    float end_width = 0.05f;
    Color start_colour = Color::white();
    Color end_colour = Color::white();
    // Joins the last point back to the first.
    bool loop = false;

    void set_positions(std::vector<Vec3> p) { positions = std::move(p); }
    void set_position(size_t i, Vec3 p) {
        if (i >= positions.size()) positions.resize(i + 1);
        positions[i] = p;
    }
    size_t position_count() const { return positions.size(); }
    void set_width(float w) { start_width = end_width = w; }
    void set_colours(Color start, Color end) {
        start_colour = start;
        end_colour = end;
    }

    // The points in world space.
    std::vector<Vec3> world_positions() const;
};

}  // namespace eng
