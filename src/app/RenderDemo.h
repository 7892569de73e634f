#pragma once

namespace eng {
class Camera;
class Engine;
}  // namespace eng

namespace app {

// The renderer's own showcase: a pair of rails winding down a slope, balls on them, an
// elevator shaft with its boxes, under the sun on the grid. Loads it, lets it settle for
// a frame and returns its camera `index` (0 to 2); throws std::out_of_range for others.
eng::Camera* open_render_demo(eng::Engine& engine, int index);

}  // namespace app
