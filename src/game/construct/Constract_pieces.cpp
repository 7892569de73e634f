#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "game/construct/Constract.h"
#include "game/construct/ElevatorGeometry.h"
#include "game/construct/PieceGeometry.h"

// The previews of the pieces the editor adds at the open end: the red tube of a curve or a
// loop (with the piece recorded for the decide), the splitter model and the elevator entry.

namespace game {

using eng::Vec3;

namespace {

// The live open end takes the generator's new handle: the arrow and a decide see it.
void take_start_handle(RailVertex& start, const pieces::Piece& piece) {
    start.bezier_f = piece.start_handle;
}

}  // namespace

void Constract::draw_piece(RailVertex& start, const pieces::Piece& piece) {
    Vec3 r;
    Vec3 l;
    preview_begin(start, r, l);
    take_start_handle(start, piece);
    // The recorded vertices are the generator's own copies already.
    add_vertex = piece.recorded;
    for (size_t i = 1; i < piece.swept.size(); ++i) {
        preview_sweep(*piece.swept[i - 1], *piece.swept[i], r, l);
    }
    preview_end();
}

void Constract::DrawEditingCurve(RailVertex& start, float radius, float degree, float bank,
                                 float offset_y, float runway1, float runway2) {
    draw_piece(start, pieces::curve(start, radius, degree, bank, offset_y, runway1, runway2));
}

void Constract::DrawEditingLoop(RailVertex& start, float radius, float offset_y) {
    draw_piece(start, pieces::loop(start, radius, offset_y));
}

void Constract::DrawEditingSplitter(const RailVertex& prev) {
    EditClear();
    if (!switcher2) return;
    const elevator_geometry::SplitterPose pose = elevator_geometry::splitter_pose(prev);
    eng::instantiate(*switcher2, pose.position, pose.rotation, editing_node());
}

RailVertexPtr Constract::AddEnterElevator(const RailVertex& prev) {
    const Vec3 pos = _elevator_enter_pos(prev);
    const Vec3 n = eng::normalize(elevator_enter_bezier);
    elevator_enter_bezier = n * pieces::kShortHandle;
    return pieces::enter_elevator_vertex(pos, n);
}

Vec3 Constract::DrawEditingEnterElevator(const RailVertex& a, const RailVertex& b,
                                         Vec3& prev_handle) {
    // The entry's point is the elevator's to place: it gets the fixed point's marker.
    return draw_editing_segment(a, b, prev_handle, prefab_add_prevpoint);
}

}  // namespace game
