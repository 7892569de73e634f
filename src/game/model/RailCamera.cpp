/*
 * Builds and copies fixed course cameras; a clone is independent of its source, since both fields
 * are plain vectors.
 */
#include "game/model/RailCamera.h"

namespace game {

std::shared_ptr<RailCamera> RailCamera::Clone() const {
    return std::make_shared<RailCamera>(*this);
}

std::shared_ptr<RailCamera> RailCamera::Create(eng::Vec3 p, eng::Vec3 r) {
    auto c = std::make_shared<RailCamera>();
    c->point = p;
    c->rot = r;
    return c;
}

}  // namespace game
