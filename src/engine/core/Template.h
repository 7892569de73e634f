#pragma once

#include <functional>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

class Node;

// A recipe for a node subtree: `build` fills a fresh node (named `name`) with components
// and children. Scenes own templates; components refer to them by pointer.
struct Template {
    std::string name;
    std::function<void(Node& root)> build;
};

// Creates a node from `tmpl` under `parent` at the given world position and rotation.
Node& instantiate(const Template& tmpl, Vec3 position, Quat rotation, Node& parent);

}  // namespace eng
