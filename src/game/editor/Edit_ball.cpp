/*
 * Switching the test on drops a set of balls at the course's start and picks the first for the
 * chase camera; switching it off destroys them. In between, the fall check returns fallen balls
 * one by one to the start.
 */
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/construct/Constract.h"
#include "game/editor/Edit.h"
#include "game/model/SaveData.h"
#include "game/play/ball_cycle.h"

// Test balls dropped into the course under edit, by the same life cycle as in play
// (ball_cycle.h), but always silent: the editor is for looking, not for listening.

namespace game {

void Edit::ball_test(bool enable) {
    ball_test_enable = enable;
    if (enable) {
        ball_init();
        return;
    }
    // Leaves an empty list rather than none, so ball_fall_check passes its guard with no ball to
    // examine.
    ballobj.emplace();
    for (const auto& child : scene_node("Balls").children()) engine().destroy(*child);
}

void Edit::ball_init() {
    const BallStart start = ball_start_of(*rail_const);
    ball_elevator_pos = start.ball_elevator_pos;
    ball_init_pos = start.ball_init_pos;
    camera_param = rail_const->get_camera_list();
    if (!prefab_ball) throw std::runtime_error("Edit: no ball template set");
    ballobj = ball_drop(*rail_const, scene_node("Balls"), *prefab_ball, start,
                        SaveData::savedata_ball_count());
    ball_sound(*ballobj, false);
    // Index, ball and chased body must name the same ball; front() needs at least one dropped.
    ball_current_index = 0;
    ball = ballobj->front();
    cam_chase_rb = ball->get_component<eng::Rigidbody>();
}

void Edit::ball_reborn(eng::Node& obj) {
    // Read afresh, since edits may have moved the start after the drop.
    const BallStart start = ball_start_of(*rail_const);
    ball_elevator_pos = start.ball_elevator_pos;
    ball_init_pos = start.ball_init_pos;
    ball_put_back(obj, *rail_const, start);
}

void Edit::ball_fall_check() {
    if (!ballobj) return;
    // The qualifier is needed: the member of the same name hides the free function.
    for (size_t i :
         game::ball_fall_check(*ballobj, fall_check_time, engine().time().delta_time())) {
        ball_reborn(*(*ballobj)[i]);
    }
}

}  // namespace game
