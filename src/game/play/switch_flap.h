#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quat.h"

namespace eng {
class Node;
}

namespace game {

// What switch_left and switch_right share: the splitter's flap and the orientation this
// trigger gives it when a body enters.
class switch_flap : public eng::Component {
  public:
    // The child "fin" of this node's parent: the flap is a sibling of the trigger.
    eng::Node* fin = nullptr;
    eng::Quat rot;

    void on_trigger_enter(eng::Node& other) override;

  protected:
    // Finds `fin`; false when the splitter has none.
    bool find_fin();
};

}  // namespace game
