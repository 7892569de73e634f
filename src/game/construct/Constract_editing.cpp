/*
 * Draws the editor's temporary previews under one scene node: handle lines, an arrow, markers and
 * a red tube that continues the current line. A tube preview runs begin, sweep, end; begin empties
 * the node, so markers must be placed after it. The tube's running end positions travel through
 * the caller's last_r and last_l, which leaves the ends recorded in exit_info unchanged.
 */
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"
#include "game/construct/Constract.h"

namespace game {

using eng::Vec3;

namespace {
// Handle lines and the arrow are drawn by templates that carry their own line renderer.
void set_line(eng::Node* holder, Vec3 a, Vec3 b) {
    // place_editing yields null when the scene set no template; the line is then skipped.
    if (!holder) return;
    auto* line = holder->get_component_in_children<eng::LineRenderer>();
    if (!line) line = &holder->add_component<eng::LineRenderer>();
    line->set_positions({a, b});
}
}  // namespace

eng::Node& Constract::editing_node() {
    // Looked up on first use and kept, so drawing does not depend on start() having run.
    if (!course_editing_parent) course_editing_parent = engine().scenes().find("CourseEditing");
    if (!course_editing_parent) throw std::runtime_error("the scene has no node \"CourseEditing\"");
    return *course_editing_parent;
}

void Constract::EditClear() {
    editing_node().detach_children();
}

// The tip is handle.length() away and the knob 0.5 further: a handle (2, 0, 0) at the origin gives
// a knob at (2.5, 0, 0).
Vec3 Constract::handle_knob(Vec3 point, Vec3 handle) {
    return point + eng::normalize(handle) * (handle.length() + 0.5f);
}

eng::Node* Constract::place_editing(const eng::Template* tmpl, Vec3 at) {
    if (!tmpl) return nullptr;
    return &eng::instantiate(*tmpl, at, eng::Quat::identity(), editing_node());
}

void Constract::DrawHandleLine(Vec3 a, Vec3 b) {
    set_line(place_editing(prefab_handleline, Vec3::zero()), a, b);
}

void Constract::DrawArrow(const RailVertexPtr& last) {
    if (!last) return;
    // Long and wide enough to read from the editor's usual distance of 10.
    constexpr float kArrowLength = 2.0f;
    set_line(place_editing(prefab_dbgline, Vec3::zero()), last->point,
             last->point + eng::normalize(last->bezier_f) * kArrowLength);
}

void Constract::addNewVertex(const RailVertex& v) {
    // Stores a clone, so later edits of v do not reach the collected point.
    add_vertex.push_back(v.Clone());
}

void Constract::preview_begin(const RailVertex& start, Vec3& last_r, Vec3& last_l) {
    EditClear();
    mesh_init();
    // With no current line (-1) or an index past the exits, the ends stay zero and no ring is
    // seeded.
    last_r = Vec3::zero();
    last_l = Vec3::zero();
    if (rail_current_line < 0 || static_cast<size_t>(rail_current_line) >= exit_info.size()) {
        return;
    }
    const ExitInfo& exit = exit_info[static_cast<size_t>(rail_current_line)];
    last_r = exit.rail_last_r;
    last_l = exit.rail_last_l;
    // A line that is only its exit so far has no swept ends; the sweep opens the tube.
    if (!eng::approx_equal(last_r, last_l)) mesh_add(last_r, last_l, start.bezier_f);
}

void Constract::preview_sweep(const RailVertex& v1, const RailVertex& v2, Vec3& last_r,
                              Vec3& last_l) {
    rail_vertex(editing_node(), v1, v2, last_r, last_l);
}

void Constract::preview_end() {
    mesh_draw(editing_node(), rail_material_red);
}

Vec3 Constract::DrawEditing(const RailVertex& a, const RailVertex& b, Vec3& prev_handle) {
    return draw_editing_segment(a, b, prev_handle, prefab_add_point);
}

Vec3 Constract::draw_editing_segment(const RailVertex& a, const RailVertex& b, Vec3& prev_handle,
                                     const eng::Template* b_marker) {
    Vec3 r;
    Vec3 l;
    // r and l start as the swept ends of the current line, and the sweep moves them on to b, so
    // the new tube joins the existing one.
    preview_begin(a, r, l);
    preview_sweep(a, b, r, l);
    preview_end();

    place_editing(b_marker, b.point);
    const Vec3 h = handle_knob(b.point, b.bezier_r);
    place_editing(prefab_add_handle, h);
    DrawHandleLine(b.point, h);

    place_editing(prefab_add_prevpoint, a.point);
    prev_handle = handle_knob(a.point, a.bezier_f);
    // Both knobs come from one template; scripts and tests tell them apart by name.
    if (eng::Node* knob = place_editing(prefab_add_handle, prev_handle)) {
        knob->set_name(kPrevHandleName);
    }
    DrawHandleLine(a.point, prev_handle);
    return h;
}

}  // namespace game
