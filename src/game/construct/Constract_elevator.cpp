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

// A missing parameter (a damaged imported file) reads as 0 rather than taking the build down.
float param_at(const FloatArray& values, size_t i) {
    return values && i < values->size() ? (*values)[i] : 0.0f;
}

int next_command_line(const std::vector<ExitInfo>& exits) {
    return exits.empty() ? 0 : exits.back().command_line + 1;
}

}  // namespace

void Constract::elevator_build(const RailCommand& cmd) {
    const Vec3 foot = cmd.point;
    const Quat turn = Quat::angle_axis(param_at(cmd.param1, 0), Vec3::up());
    if (prefab_elevator) {
        elevator_list.push_back(&eng::instantiate(*prefab_elevator, foot, turn, course_node()));
    }
    elevator_enter_bezier = turn * Vec3{param_at(cmd.param2, 0), 0.0f, 0.0f};
    elevator_enter_pos = foot + turn * elevator_geometry::kExitLocal;

    auto start = std::make_shared<RailVertex>(elevator_enter_pos, elevator_enter_bezier);
    ExitInfo exit;
    exit.start_point = start;
    exit.command_line = next_command_line(exit_info);
    exit.command_subline = 0;
    start_point.push_back(start);
    exit_info.push_back(std::move(exit));

    ball_elevator_pos = foot + turn * elevator_geometry::kBallLocal;
}

void Constract::splitter_build(const RailCommand& cmd, const RailVertexPtr& last) {
    RailVertex& l = *last;
    const float m0 = param_at(cmd.param1, 0);
    const float m1 = param_at(cmd.param1, 1);
    l.type = RailVertex::RVT_POINT;

    const elevator_geometry::SplitterPose pose = elevator_geometry::splitter_pose(l);
    if (switcher2) eng::instantiate(*switcher2, pose.position, pose.rotation, course_node());

    const int command_line = next_command_line(exit_info);
    auto record = [&](int subline) {
        start_point.push_back(l.Clone());
        ExitInfo exit;
        exit.start_point = l.Clone();
        exit.command_line = command_line;
        exit.command_subline = subline;
        exit_info.push_back(std::move(exit));
    };
    l.point = pose.exit0;
    l.bezier_f = pose.direction * m0;
    l.bezier_r = pose.direction * -m0;
    record(0);
    l.point = pose.exit1;
    l.bezier_f = pose.direction * m1;
    record(1);
}

Vec3 Constract::_elevator_enter_pos(const RailVertex& prev) {
    elevator_enter_pos.y = elevator_geometry::entry_height(prev.point.y);
    return elevator_enter_pos;
}

RailVertexPtr Constract::elevator_enter(float pos, float mag, const RailVertex& prev) {
    const Vec3 e = _elevator_enter_pos(prev);
    const Vec3 u = eng::normalize(elevator_enter_bezier);
    auto v = std::make_shared<RailVertex>(e, u * -mag);
    v->type = RailVertex::RVT_ENTERTOELEVATOR;
    v->bezier_r = u * mag;
    v->degree = pos;
    return v;
}

void Constract::elevator_reset() {
    for (eng::Node* node : elevator_list) {
        if (auto* lift = node->get_component<elevator>()) lift->Restart();
    }
}

float Constract::elevator_offset_get() const {
    for (const eng::Node* node : elevator_list) {
        for (const auto& child : node->children()) {
            if (!child->name().starts_with("elevator_box")) continue;
            return elevator_geometry::box_phase(child->position().y);
        }
    }
    return 0.0f;
}

}  // namespace game
