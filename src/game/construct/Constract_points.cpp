#include "game/construct/Constract.h"

// The markers of the edit mode and the previews of the point and elevator editors.
// Until they are drawn here, each logs that it is missing and changes nothing.

namespace game {

using eng::Vec3;

void Constract::DrawEditingSphere() {
    not_built("DrawEditingSphere");
}

void Constract::DrawEditingSphereElevator() {
    not_built("DrawEditingSphereElevator");
}

RailVertexList Constract::DrawEditingSphereElevatorList() {
    not_built("DrawEditingSphereElevatorList");
    return {};
}

RailVertexPtr Constract::DrawEditingPoint(int pos1, int pos2, Vec3& handle_f, Vec3& handle_r) {
    (void)pos1, (void)pos2, (void)handle_f, (void)handle_r;
    not_built("DrawEditingPoint");
    return nullptr;
}

void Constract::DrawEditingPointUpdate(int pos1, int pos2, const RailVertexPtr& a) {
    (void)pos1, (void)pos2, (void)a;
    not_built("DrawEditingPointUpdate");
}

RailVertexPtr Constract::DrawEditingElevator(const RailVertexPtr& a, Vec3& handle_f) {
    (void)handle_f;
    not_built("DrawEditingElevator");
    return a;
}

void Constract::DrawEditingElevatorUpdate(const RailVertexPtr& a) {
    (void)a;
    not_built("DrawEditingElevatorUpdate");
}

}  // namespace game
