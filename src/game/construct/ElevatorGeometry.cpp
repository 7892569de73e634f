/*
 * Computes where elevators and splitters meet the rails, from command parameters and the last rail
 * point alone. Poses come first: an elevator's exit and ball seat are turned about its foot, while
 * a splitter is aligned with the incoming rail. The remaining functions turn such exits into rail
 * points with handles.
 */
#include "game/construct/ElevatorGeometry.h"

#include <algorithm>
#include <cmath>

#include "game/play/elevator.h"

namespace game::elevator_geometry {

using eng::Quat;
using eng::Vec3;

float entry_height(float y) {
    // With a frame offset of 0.25 and a spacing of 0.5, y = 3 gives (3 - 0.25 - 0.125) / 0.5 =
    // 5.25, so level 5 at height 2.75. Below the lowest level the clamp wins, and the entry may
    // then stand above the previous point.
    const float level = std::floor((y - elevator::ELEVATOR_FRAME_OFFSET - kEntryClearance) /
                                   elevator::ELEVATOR_WIDTH);
    const float k = std::clamp(level, 0.0f, static_cast<float>(kHighestEntryLevel));
    return elevator::ELEVATOR_FRAME_OFFSET + k * elevator::ELEVATOR_WIDTH;
}

float box_phase(float y) {
    const float w = elevator::ELEVATOR_WIDTH;
    // Floor rather than truncation folds negative heights upward: with a spacing of 0.5, -0.1
    // becomes 0.4. The clamp catches rounding at the edges.
    return std::clamp(y - std::floor(y / w) * w, 0.0f, w);
}

SplitterPose splitter_pose(const RailVertex& last) {
    SplitterPose pose;
    pose.direction = eng::normalize(Vec3{last.bezier_f.x, 0.0f, last.bezier_f.z});
    // The quarter turn is applied first and brings local -x onto the heading. Exits thus lie 0.98
    // + 0.52 = 1.5 units beyond the rail end.
    pose.rotation = Quat::look_rotation(pose.direction) * Quat::angle_axis(90.0f, Vec3::up());
    pose.position = last.point + pose.direction * kSplitterReach + Vec3{0.0f, -kSplitterDrop, 0.0f};
    pose.exit0 = pose.position + pose.rotation * kSplitterExit0Local;
    pose.exit1 = pose.position + pose.rotation * kSplitterExit1Local;
    return pose;
}

float param_at(const FloatArray& values, size_t i) {
    return values && i < values->size() ? (*values)[i] : 0.0f;
}

ElevatorPose elevator_pose(const RailCommand& cmd) {
    ElevatorPose pose;
    pose.turn = Quat::angle_axis(param_at(cmd.param1, 0), Vec3::up());
    pose.exit_handle = pose.turn * Vec3{param_at(cmd.param2, 0), 0.0f, 0.0f};
    pose.exit = cmd.point + pose.turn * kExitLocal;
    pose.ball_seat = cmd.point + pose.turn * kBallLocal;
    return pose;
}

std::array<RailVertex, 2> splitter_exits(const RailVertex& last, const SplitterPose& pose, float m0,
                                         float m1) {
    // Starting from copies keeps the incoming rail's remaining values, such as its up vector.
    std::array<RailVertex, 2> exits{last, last};
    exits[0].point = pose.exit0;
    exits[0].bezier_f = pose.direction * m0;
    exits[0].bezier_r = pose.direction * -m0;
    exits[1].point = pose.exit1;
    exits[1].bezier_f = pose.direction * m1;
    exits[1].bezier_r = exits[0].bezier_r;
    return exits;
}

RailVertex entry_point(Vec3 exit, Vec3 exit_handle, float pos, float mag, const RailVertex& prev) {
    const Vec3 e{exit.x, entry_height(prev.point.y), exit.z};
    const Vec3 u = eng::normalize(exit_handle);
    // The forward handle runs into the shaft, against the exit handle, whose length is ignored.
    RailVertex v(e, u * -mag);
    v.type = RailVertex::RVT_ENTERTOELEVATOR;
    v.bezier_r = u * mag;
    v.degree = pos;
    return v;
}

}  // namespace game::elevator_geometry
