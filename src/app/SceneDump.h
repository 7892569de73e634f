#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace app {

// The loaded scenes' node trees: {"scenes": [{"name", "nodes": [...]}]}, each node an object
// {"name", "active", "position", "components", "children"}. Components carry their type and
// what a test wants to check: label texts, toggle states, slider values, field texts.
// Nodes with a rectangle also get "rect": [x, y, width, height] in window pixels from the
// top-left corner, as input scripts and screenshots count them.
nlohmann::json dump_scenes(const eng::Engine& engine);
nlohmann::json dump_node(const eng::Node& node, float screen_height);

}  // namespace app
