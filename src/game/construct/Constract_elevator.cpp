/*
 * Creates the scene objects of elevators and splitters, records the exits their rails start from,
 * and computes where a rail runs into an elevator. Poses come from elevator_geometry; the builders
 * append the resulting exits to exit_info, which loadTemporary reads right after each build to
 * assemble the rails. The entry position and handle are shared members set by the elevator built
 * last, so an entry refers to that one.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "game/construct/Constract.h"
#include "game/construct/ElevatorGeometry.h"
#include "game/play/elevator.h"

namespace game {

using eng::Quat;
using eng::Vec3;

namespace {

// Numbers commands by the exits made so far: an elevator built first gets 0, a splitter after it 1
// for both exits, the next command 2.
int next_command_line(const std::vector<ExitInfo>& exits) {
    return exits.empty() ? 0 : exits.back().command_line + 1;
}

}  // namespace

void Constract::elevator_build(const RailCommand& cmd) {
    const elevator_geometry::ElevatorPose pose = elevator_geometry::elevator_pose(cmd);
    if (prefab_elevator) {
        elevator_list.push_back(
            &eng::instantiate(*prefab_elevator, cmd.point, pose.turn, course_node()));
    }
    elevator_enter_bezier = pose.exit_handle;
    elevator_enter_pos = pose.exit;

    auto start = std::make_shared<RailVertex>(elevator_enter_pos, elevator_enter_bezier);
    ExitInfo exit;
    exit.start_point = start;
    exit.command_line = next_command_line(exit_info);
    exit.command_subline = 0;
    start_point.push_back(start);
    exit_info.push_back(std::move(exit));

    ball_elevator_pos = pose.ball_seat;
}

void Constract::splitter_build(const RailCommand& cmd, const RailVertexPtr& last) {
    RailVertex& l = *last;
    const float m0 = elevator_geometry::param_at(cmd.param1, 0);
    const float m1 = elevator_geometry::param_at(cmd.param1, 1);
    l.type = RailVertex::RVT_POINT;

    const elevator_geometry::SplitterPose pose = elevator_geometry::splitter_pose(l);
    if (switcher2) eng::instantiate(*switcher2, pose.position, pose.rotation, course_node());

    // Taken before the loop: once the first exit is pushed, the number would come out one higher
    // and split the pair.
    const int command_line = next_command_line(exit_info);
    const std::array<RailVertex, 2> exits = elevator_geometry::splitter_exits(l, pose, m0, m1);
    for (int subline = 0; subline < 2; ++subline) {
        start_point.push_back(exits[subline].Clone());
        ExitInfo exit;
        exit.start_point = exits[subline].Clone();
        exit.command_line = command_line;
        exit.command_subline = subline;
        exit_info.push_back(std::move(exit));
    }
    // The caller's last point ends up as the splitter left it: at exit 1.
    l = exits[1];
}

Vec3 Constract::_elevator_enter_pos(const RailVertex& prev) {
    // Only the height follows prev; x and z stay those of the elevator's exit.
    elevator_enter_pos.y = elevator_geometry::entry_height(prev.point.y);
    return elevator_enter_pos;
}

RailVertexPtr Constract::elevator_enter(float pos, float mag, const RailVertex& prev) {
    // Must run first: it writes the height into elevator_enter_pos, which entry_point then takes.
    _elevator_enter_pos(prev);
    return std::make_shared<RailVertex>(
        elevator_geometry::entry_point(elevator_enter_pos, elevator_enter_bezier, pos, mag, prev));
}

void Constract::elevator_reset() {
    for (eng::Node* node : elevator_list) {
        if (auto* lift = node->get_component<elevator>()) lift->Restart();
    }
}

float Constract::elevator_offset_get() const {
    for (const eng::Node* node : elevator_list) {
        for (const auto& child : node->children()) {
            // The first matching child decides, in elevator_list order; elevators without one are
            // passed over.
            if (!child->name().starts_with("elevator_box")) continue;
            return elevator_geometry::box_phase(child->position().y);
        }
    }
    return 0.0f;
}

}  // namespace game
