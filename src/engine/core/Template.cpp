#include "engine/core/Template.h"

#include "engine/core/Node.h"

namespace eng {

Node& instantiate(const Template& tmpl, Vec3 position, Quat rotation, Node& parent) {
    Node& node = parent.create_child(tmpl.name);
    // Built inactive, so that awake() sees the whole subtree, as it does for scenes.
    node.set_active(false);
    node.set_position_and_rotation(position, rotation);
    if (tmpl.build) tmpl.build(node);
    node.set_active(true);
    return node;
}

}  // namespace eng
