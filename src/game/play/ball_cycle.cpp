/*
 * Works out where balls start, drops a set of them, returns single balls and finds those that
 * fell. The functions keep no state of their own: the caller passes in the start points, the ball
 * list and the fall timer. Courses with an elevator stack the balls in its column, and others use
 * the single restart point.
 */
#include "game/play/ball_cycle.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/construct/Constract.h"
#include "game/play/elevator.h"

namespace game {

using eng::Vec3;

namespace {
float stack_top() {
    return kBallStackBase + kBallStackFactor * elevator::ELEVATOR_WIDTH;
}
}  // namespace

BallStart ball_start_of(const Constract& builder) {
    BallStart s;
    s.ball_elevator_pos =
        builder.elevator_list.empty() ? Vec3::zero() : builder.elevator_ball_point();
    s.ball_init_pos = builder.ball_restart_point();
    return s;
}

Vec3 ball_stack_point(const BallStart& start, int i) {
    if (!start.has_elevator()) return start.ball_init_pos;
    // Each further ball sits one elevator width lower, so ball 0 is at the top of the stack.
    return {start.ball_elevator_pos.x,
            stack_top() - static_cast<float>(i) * elevator::ELEVATOR_WIDTH,
            start.ball_elevator_pos.z};
}

std::vector<eng::Node*> ball_drop(Constract& builder, eng::Node& balls, const eng::Template& prefab,
                                  const BallStart& start, int count) {
    balls.detach_children();
    builder.elevator_reset();
    // Without an elevator every ball would start at the same point, so only one is dropped. With
    // one, a count of 0 becomes 1 and 12 becomes 9.
    const int n = start.has_elevator() ? std::clamp(count, 1, 9) : 1;
    std::vector<eng::Node*> dropped;
    dropped.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        eng::Node& b =
            eng::instantiate(prefab, ball_stack_point(start, i), eng::Quat::identity(), balls);
        if (auto* rb = b.get_component<eng::Rigidbody>()) rb->set_use_gravity(true);
        dropped.push_back(&b);
    }
    return dropped;
}

void ball_put_back(eng::Node& ball, const Constract& builder, const BallStart& start) {
    if (!start.has_elevator()) {
        ball.set_position_and_rotation(start.ball_init_pos, eng::Quat::identity());
        return;
    }
    // ball_drop resets the elevator before stacking, but here it may have moved, so its current
    // offset is added to the stack top.
    ball.set_position({start.ball_elevator_pos.x, builder.elevator_offset_get() + stack_top(),
                       start.ball_elevator_pos.z});
}

void ball_sound(std::span<eng::Node* const> balls, bool on) {
    std::vector<eng::AudioSource*> sources;
    for (eng::Node* b : balls) {
        sources.clear();
        b->get_components_in_children(sources);
        for (auto* s : sources) s->set_enabled(on);
    }
}

std::vector<std::size_t> ball_fall_check(std::span<eng::Node* const> balls, float& fall_check_time,
                                         float dt) {
    std::vector<std::size_t> fallen;
    if (balls.empty()) return fallen;
    // The timer gains one frame's time per call until it reaches the delay. From then on the
    // heights are checked on each call, until a fallen ball sets the timer back to zero.
    if (fall_check_time < kBallFallCheckDelay) {
        fall_check_time += dt;
        return fallen;
    }
    // The walk goes on after a rebirth, so several balls may come back in one frame.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (balls[i]->position().y < kBallFallLine) fallen.push_back(i);
    }
    if (!fallen.empty()) fall_check_time = 0.0f;
    return fallen;
}

}  // namespace game
