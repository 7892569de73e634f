#pragma once

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

// What the play and the editor scene stand on: the sand-coloured ground at y = 0 (with a
// slab where fallen balls come to rest) and the sun.
void add_ground(eng::Node& ground);
void make_sun(eng::Scene& scene);

}  // namespace game
