#pragma once

#include <string_view>

namespace eng {
class Node;
}

namespace game {

// How every dialog and panel finds its controls: the name as a child path under the panel
// ("Bank/Slider"), else the first direct child with exactly that name, inactive ones
// included. Nothing found logs the warning "Not found objname:" with the name.
eng::Node* panel_search(const eng::Node* panel, std::string_view name);
// Shows or hides what panel_search finds; nothing otherwise.
void panel_set_active(const eng::Node* panel, std::string_view name, bool b);

}  // namespace game
