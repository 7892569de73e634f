#include "game/construct/Constract.h"

// The previews of the piece generators: curve, loop, splitter and elevator entry.
// Until they are drawn here, each logs that it is missing and changes nothing.

namespace game {

using eng::Vec3;

void Constract::DrawEditingCurve(RailVertex& start, float radius, float degree, float bank,
                                 float offset_y, float runway1, float runway2) {
    (void)start, (void)radius, (void)degree, (void)bank, (void)offset_y, (void)runway1,
        (void)runway2;
    not_built("DrawEditingCurve");
}

void Constract::DrawEditingLoop(RailVertex& start, float radius, float offset_y) {
    (void)start, (void)radius, (void)offset_y;
    not_built("DrawEditingLoop");
}

void Constract::DrawEditingSplitter(const RailVertex& prev) {
    (void)prev;
    not_built("DrawEditingSplitter");
}

RailVertexPtr Constract::AddEnterElevator(const RailVertex& prev) {
    not_built("AddEnterElevator");
    return prev.Clone();
}

Vec3 Constract::DrawEditingEnterElevator(const RailVertex& a, const RailVertex& b,
                                         Vec3& prev_handle) {
    (void)a, (void)prev_handle;
    not_built("DrawEditingEnterElevator");
    return b.point;
}

}  // namespace game
