/*
 * Puts named markers and knobs on the built course and carries edited points and elevators back
 * into it. The two updates differ in reach: a point edit replaces one entry of vertex_list and
 * sweeps the rails again, while an elevator edit writes into its command and assembles the whole
 * course anew. DrawEditingPoint and DrawEditingElevator clear earlier previews first, whereas the
 * two sphere-drawing methods add to whatever is there.
 */
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "game/construct/Constract.h"
#include "game/play/elevator.h"

// The markers of the edit mode and the previews of the point and elevator editors. Every
// marker and knob is named, so that input scripts and tests can find the one they mean.

namespace game {

using eng::Vec3;

namespace {

// Accepts null, which place_editing returns when the scene has no template for the marker.
void name_node(eng::Node* n, std::string name) {
    if (n) n->set_name(std::move(name));
}

// Negative indices are ruled out before the cast, which would turn -1 into a huge size; a null
// slot also counts as out of range.
bool in_range(const RailVertexLists& lines, int i, int k) {
    return i >= 0 && static_cast<size_t>(i) < lines.size() && k >= 0 &&
           static_cast<size_t>(k) < lines[static_cast<size_t>(i)].size() &&
           lines[static_cast<size_t>(i)][static_cast<size_t>(k)];
}

}  // namespace

std::string Constract::point_marker_name(int line, int vertex) {
    return "Marker_Point_" + std::to_string(line) + "_" + std::to_string(vertex);
}

std::string Constract::elevator_marker_name(int ordinal) {
    return "Marker_Elevator_" + std::to_string(ordinal);
}

void Constract::DrawEditingSphere() {
    for (size_t i = 0; i < vertex_list.size(); ++i) {
        for (size_t k = 0; k < vertex_list[i].size(); ++k) {
            name_node(place_editing(prefab_add_prevpoint, vertex_list[i][k]->point),
                      point_marker_name(static_cast<int>(i), static_cast<int>(k)));
        }
    }
}

void Constract::DrawEditingSphereElevator() {
    const RailVertexList markers = DrawEditingSphereElevatorList();
    const eng::Template* look = prefab_edit_elevator ? prefab_edit_elevator : prefab_add_prevpoint;
    for (size_t n = 0; n < markers.size(); ++n) {
        name_node(place_editing(look, markers[n]->point),
                  elevator_marker_name(static_cast<int>(n)));
    }
}

RailVertexList Constract::DrawEditingSphereElevatorList() {
    RailVertexList out;
    const RailCommandList& commands = *temp_rail_command;
    for (size_t n = 0; n < commands.size(); ++n) {
        const RailCommand& cmd = *commands[n];
        if (cmd.type != RailCommand::RCT_ELEVATOR) continue;
        auto v = std::make_shared<RailVertex>();
        v->point = cmd.point + Vec3{0.0f, elevator::ELEVATOR_HEIGHT * 0.5f, 0.0f};
        // The position in the command list, not the marker's number: for elevator, splitter,
        // elevator the indices are 0 and 2, while the marker names count 0 and 1.
        // DrawEditingElevatorUpdate finds the command by it.
        v->index = static_cast<std::int32_t>(n);
        // A missing or empty param1 reads as a turn of 0.
        v->degree = cmd.param1 && !cmd.param1->empty() ? (*cmd.param1)[0] : 0.0f;
        out.push_back(v);
    }
    return out;
}

RailVertexPtr Constract::DrawEditingPoint(int pos1, int pos2, Vec3& handle_f, Vec3& handle_r) {
    // Cleared before the range check, so a bad index leaves no old markers behind.
    EditClear();
    if (!in_range(vertex_list, pos1, pos2)) return nullptr;
    const RailVertexPtr v = vertex_list[static_cast<size_t>(pos1)][static_cast<size_t>(pos2)];

    auto knob = [&](Vec3 handle, const char* name) {
        const Vec3 at = handle_knob(v->point, handle);
        name_node(place_editing(prefab_add_handle, at), name);
        DrawHandleLine(v->point, at);
        return at;
    };
    const bool exit = pos2 == 0;
    const bool entry = !exit && v->type == RailVertex::RVT_ENTERTOELEVATOR;
    // Exits and entries cannot move: they get the fixed marker.
    name_node(place_editing(exit || entry ? prefab_add_prevpoint : prefab_add_point, v->point),
              kEditPointName);
    // An entry has no forward knob and an exit no rear one; the matching output then keeps the
    // caller's value.
    if (!entry) handle_f = knob(v->bezier_f, kEditKnobForwardName);
    if (!exit) handle_r = knob(v->bezier_r, kEditKnobBackwardName);
    return v;
}

void Constract::DrawEditingPointUpdate(int pos1, int pos2, const RailVertexPtr& a) {
    if (!a || !in_range(vertex_list, pos1, pos2)) return;
    // The pointer itself is stored, so later changes to the caller's vertex are changes to the
    // built course. The working lists with their offsets are not touched.
    vertex_list[static_cast<size_t>(pos1)][static_cast<size_t>(pos2)] = a;
    // Only the rails go: elevators and splitters stay where they are.
    const std::string elevator_name = prefab_elevator ? prefab_elevator->name : "";
    const std::string splitter_name = switcher2 ? switcher2->name : "";
    // Children are told apart by name alone, so a child carrying either template's name stays.
    course_node().detach_children_if([&](const eng::Node& child) {
        return child.name() != elevator_name && child.name() != splitter_name;
    });
    mesh_init();
    rail();
}

RailVertexPtr Constract::DrawEditingElevator(const RailVertexPtr& a, Vec3& handle_f) {
    EditClear();
    if (!a) return a;
    name_node(place_editing(prefab_add_point, a->point), kEditElevatorName);
    // A degree of 0 points along +x, which puts the knob at a->point + (2, 0, 0).
    a->bezier_f = eng::rotate_about({1.0f, 0.0f, 0.0f}, Vec3::up(), a->degree);
    handle_f = a->point + eng::normalize(a->bezier_f) * 2.0f;
    name_node(place_editing(prefab_add_handle, handle_f), kEditKnobDirectionName);
    DrawHandleLine(a->point, handle_f);
    return a;
}

void Constract::DrawEditingElevatorUpdate(const RailVertexPtr& a) {
    RailCommandList& commands = *temp_rail_command;
    if (!a || a->index < 0 || static_cast<size_t>(a->index) >= commands.size()) return;
    RailCommand& cmd = *commands[static_cast<size_t>(a->index)];
    if (cmd.type != RailCommand::RCT_ELEVATOR) return;
    // The marker floats half the elevator's height up, while the command holds the foot, so only x
    // and z are taken over and y is 0.
    cmd.point = {a->point.x, 0.0f, a->point.z};
    // A new array: the old one may be shared with copies of the command (the editor's
    // backup for cancel among them).
    cmd.param1 = cmd.param1 ? std::make_shared<std::vector<float>>(*cmd.param1)
                            : std::make_shared<std::vector<float>>();
    if (cmd.param1->empty()) cmd.param1->push_back(0.0f);
    (*cmd.param1)[0] = a->degree;
    // Replaces the assembled vertices and elevator nodes, so pointers taken from vertex_list
    // earlier no longer belong to the course. It only assembles; the tubes need the rail() after
    // it.
    loadTemporary();
    rail();
}

}  // namespace game
