#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vec3.h"

namespace eng {
class Node;
struct Template;
}  // namespace eng

namespace game {

class Constract;

// The life of the balls on a built course, shared by the play controller, the editor's test
// balls and the headless course simulation: where balls start, how a run drops them, and
// how a fallen ball goes back into the elevator.
struct BallStart {
    eng::Vec3 ball_elevator_pos;  // where balls enter the elevator; zero: no elevator
    eng::Vec3 ball_init_pos;      // the start of a course without elevator

    bool has_elevator() const { return !eng::approx_equal(ball_elevator_pos, eng::Vec3::zero()); }
};

// The stack of new balls starts this high (world units), one elevator width apart.
inline constexpr float kBallStackBase = 0.125f;
inline constexpr float kBallStackFactor = 18.0f;
inline constexpr float kBallFallLine = 0.0f;        // world height
inline constexpr float kBallFallCheckDelay = 1.0f;  // seconds of game time

// The builder's start points. The builder keeps the point of the last elevator it ever
// built, so a course without elevators reads as one here, however it was reached.
BallStart ball_start_of(const Constract& builder);

// Where ball `i` of a new run starts: the course start without elevator, else the stack
// above the elevator entry (the world height counts; the entry's own height does not).
eng::Vec3 ball_stack_point(const BallStart& start, int i);

// A new run: empties `balls` at once (the old ones go at the end of the frame), puts every
// elevator's boxes back, and drops one ball without elevator or `count` balls (clamped to
// 1..9) into the shaft, gravity on. The new balls in creation order.
std::vector<eng::Node*> ball_drop(Constract& builder, eng::Node& balls, const eng::Template& prefab,
                                  const BallStart& start, int count);

// Puts a fallen ball back: on the top box at the elevator's current phase (its velocity and
// rotation left as they are), or at the course start, upright, without elevator.
void ball_put_back(eng::Node& ball, const Constract& builder, const BallStart& start);

// Switches the balls' audio sources (their own and their children's) on or off.
void ball_sound(std::span<eng::Node* const> balls, bool on);

// The fall check: counts `fall_check_time` up to the delay by `dt`; once armed, gives the
// indices of every ball below the fall line, in order, and disarms when any fell. The
// caller puts them back.
std::vector<std::size_t> ball_fall_check(std::span<eng::Node* const> balls, float& fall_check_time,
                                         float dt);

}  // namespace game
