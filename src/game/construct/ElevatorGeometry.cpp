#include "game/construct/ElevatorGeometry.h"

#include <algorithm>
#include <cmath>

#include "game/play/elevator.h"

namespace game::elevator_geometry {

using eng::Quat;
using eng::Vec3;

float entry_height(float y) {
    const float level = std::floor((y - elevator::ELEVATOR_FRAME_OFFSET - kEntryClearance) /
                                   elevator::ELEVATOR_WIDTH);
    const float k = std::clamp(level, 0.0f, static_cast<float>(kHighestEntryLevel));
    return elevator::ELEVATOR_FRAME_OFFSET + k * elevator::ELEVATOR_WIDTH;
}

float box_phase(float y) {
    const float w = elevator::ELEVATOR_WIDTH;
    return std::clamp(y - std::floor(y / w) * w, 0.0f, w);
}

SplitterPose splitter_pose(const RailVertex& last) {
    SplitterPose pose;
    pose.direction = eng::normalize(Vec3{last.bezier_f.x, 0.0f, last.bezier_f.z});
    pose.rotation = Quat::look_rotation(pose.direction) * Quat::angle_axis(90.0f, Vec3::up());
    pose.position = last.point + pose.direction * kSplitterReach + Vec3{0.0f, -kSplitterDrop, 0.0f};
    pose.exit0 = pose.position + pose.rotation * kSplitterExit0Local;
    pose.exit1 = pose.position + pose.rotation * kSplitterExit1Local;
    return pose;
}

}  // namespace game::elevator_geometry
