/*
 * Turns the stored rail points into track: neighbouring points go pairwise through the shared
 * sweep, which hands tube rings and rail pieces back to the builder through a sink. Pieces become
 * nodes at once, while rings gather in two member lists until the rail ends. Those lists then
 * become two meshes and are emptied, so they hold one rail at a time. The running rail ends carry
 * over from segment to segment and are stored when the rail is done.
 */
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/construct/Constract.h"
#include "game/construct/RailSweep.h"

namespace game {

using eng::Vec3;

namespace {

// Feeds a segment sweep into the builder's ring lists and rail pieces.
class BuilderSink final : public sweep::SweepSink {
  public:
    BuilderSink(Constract& builder, eng::Node& parent) : builder_(builder), parent_(parent) {}
    void ring(Vec3 bank_side, Vec3 opposite, Vec3 direction) override {
        builder_.mesh_add(bank_side, opposite, direction);
    }
    void piece(Vec3 n1, Vec3 n2) override { builder_.draw_line(parent_, n1, n2); }

  private:
    // Borrowed, not owned; the sink lives for a single rail_vertex call.
    Constract& builder_;
    eng::Node& parent_;
};

}  // namespace

// Expects at least one point in every list and an exit_info entry for every list, as neither is
// tested here. With no lists the result is null and the last rail ends are zero.
RailVertexPtr Constract::rail() {
    eng::Node& parent = course_node();
    RailVertexPtr prev;
    Vec3 r;
    Vec3 l;
    for (size_t i = 0; i < vertex_list.size(); ++i) {
        const RailVertexList& points = vertex_list[i];
        // Equal ends make the sweep open a new tube, so the reset keeps this rail from continuing
        // the previous one.
        r = Vec3::zero();
        l = Vec3::zero();
        prev = points.front();
        for (size_t j = 1; j < points.size(); ++j) {
            RailVertexPtr v = points[j];
            if (v->type == RailVertex::RVT_ENTERTOELEVATOR) {
                // The stored point only carries the entry handle's length; the sweep runs
                // into the computed entry of the elevator, and the assembled rail keeps its own.
                v = elevator_enter(v->degree, v->bezier_r.length(), *prev);
                v->degree = 0.0f;
            }
            rail_vertex(parent, *prev, *v, r, l);
            // After an entry this is the computed point, so a following segment starts where the
            // last one really ended.
            prev = v;
        }
        // Must run once per rail: rings of two rails in one list would be joined by triangles.
        mesh_draw(parent, rail_material);
        exit_info[i].rail_last_r = r;
        exit_info[i].rail_last_l = l;
    }
    rail_last_r = r;
    rail_last_l = l;
    return prev;
}

void Constract::rail_vertex(eng::Node& parent, const RailVertex& v1, const RailVertex& v2,
                            Vec3& last_r, Vec3& last_l) {
    BuilderSink sink{*this, parent};
    sweep::sweep_segment(v1, v2, last_r, last_l, sink);
}

void Constract::rail_para(Vec3 p1, Vec3 p2, Vec3 bank, Vec3& n_r, Vec3& n_l) const {
    sweep::rail_para(p1, p2, bank, n_r, n_l);
}

void Constract::mesh_init() {
    mesh_vertex_l = {};
    mesh_vertex_r = {};
}

void Constract::mesh_add(Vec3 posl, Vec3 posr, Vec3 vec) {
    sweep::append_ring_pair(mesh_vertex_l, mesh_vertex_r, posl, posr, vec);
}

void Constract::mesh_draw(eng::Node& parent, const eng::Material& material) {
    for (std::vector<Vec3>* rings : {&mesh_vertex_l, &mesh_vertex_r}) {
        if (rings->empty()) continue;
        auto mesh = std::make_shared<eng::Mesh>();
        // The ring count has to be read before the vertices are moved out below.
        mesh->triangles = sweep::tube_triangles(rings->size());
        mesh->far_form = sweep::tube_far_form(rings->size());
        mesh->vertices = std::move(*rings);
        mesh->recalculate_normals();
        mesh->mark_changed();
        if (!prefab_mesh_rail) continue;
        eng::Node& holder =
            eng::instantiate(*prefab_mesh_rail, Vec3::zero(), eng::Quat::identity(), parent);
        auto* renderer = holder.get_component_in_children<eng::MeshRenderer>();
        if (!renderer) renderer = &holder.add_component<eng::MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->material = material;
    }
    // A moved-from vector has no guaranteed contents, so both lists are reset explicitly, also
    // when there was no prefab to show them.
    mesh_init();
}

void Constract::draw_line(eng::Node& parent, Vec3 n1, Vec3 n2) {
    // Without a piece template the tubes are still drawn.
    if (!parts) return;
    const sweep::PiecePose pose = sweep::rail_piece(n1, n2);
    // As instantiate() does, but scaled before the piece wakes, so its collider enters the
    // physics world once with its final shape.
    eng::Node& piece = parent.create_child(parts->name);
    piece.set_active(false);
    piece.set_position_and_rotation(pose.position, pose.rotation);
    piece.set_local_scale(pose.scale);
    if (parts->build) parts->build(piece);
    piece.set_active(true);
}

}  // namespace game
