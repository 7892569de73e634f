#include "engine/physics/Rigidbody.h"
#include "game/construct/Constract.h"
#include "game/play/elevator.h"
#include "play_scenario.h"

namespace game::test {
namespace {

using eng::Vec3;

class PlayBalls : public PlayScenario {
  protected:
    void SetUp() override {
        SaveData::savedata_ball_set(3);
        start_main();
    }
    eng::Node& nth(size_t i) { return *game().ballobj.at(i); }
    // Far below the ground, where nothing holds it.
    void drop_out(size_t i) {
        nth(i).set_position({1.0f, -20.0f, 1.0f});
        nth(i).get_component<eng::Rigidbody>()->set_velocity(Vec3::zero());
    }
    bool in_shaft(size_t i) { return nth(i).position().y > 5.0f; }
};

TEST_F(PlayBalls, FallenBallsWaitForTheFirstSecondThenGoBackTogether) {
    drop_out(0);
    drop_out(2);
    // Less than a second of play since the start: nobody is checked yet.
    seconds(0.8);
    EXPECT_FALSE(in_shaft(0));
    EXPECT_FALSE(in_shaft(2));

    // Both come back in the same checking frame, to the top of the stack above the entry.
    const int waited = frames_until([&] { return in_shaft(0) || in_shaft(2); }, 30);
    ASSERT_GT(waited, 0);
    EXPECT_TRUE(in_shaft(0));
    EXPECT_TRUE(in_shaft(2));
    const Vec3 entry = game().ball_elevator_pos;
    EXPECT_FLOAT_EQ(nth(0).position().x, entry.x);
    EXPECT_FLOAT_EQ(nth(2).position().z, entry.z);
    const float top = 9.125f + game().rail_const->elevator_offset_get();
    EXPECT_NEAR(nth(0).position().y, top, 0.05f);
    EXPECT_FLOAT_EQ(game().fall_check_time, 0.0f);

    // The next fall waits for another whole second after the rebirth.
    drop_out(1);
    seconds(0.9);
    EXPECT_FALSE(in_shaft(1));
    ASSERT_GT(frames_until([&] { return in_shaft(1); }, 12), 0);
}

TEST_F(PlayBalls, BallChangeFollowsEachBallInTurnAndWraps) {
    ASSERT_EQ(game().ballobj.size(), 3u);
    for (int expected : {1, 2, 0, 1}) {
        game().ball_change();
        EXPECT_EQ(game().ball_current_index, expected);
        EXPECT_EQ(game().ball, game().ballobj[static_cast<size_t>(expected)]);
        EXPECT_EQ(game().cam_chase_rb, game().ball->get_component<eng::Rigidbody>());
    }
    game().cam_type = Game::CT_CHASE;
    game().view_change(false);
    EXPECT_TRUE(click("Button_ball_change"));
    EXPECT_EQ(game().ball_current_index, 2);
}

TEST_F(PlayBalls, RestartDropsANewSetAndResetsTheElevator) {
    const std::vector<eng::Node*> lifts = game().rail_const->elevator_list;
    ASSERT_EQ(lifts.size(), 1u);
    // World heights of the elevator's boxes, in the order the shaft holds them.
    auto box_heights = [&] {
        std::vector<float> ys;
        for (const auto& child : lifts[0]->children()) {
            if (child->name().starts_with("elevator_box")) ys.push_back(child->position().y);
        }
        return ys;
    };
    seconds(1.3);  // the boxes are well off their start heights, 0.5 apart from the foot up
    const size_t boxes = box_heights().size();
    ASSERT_EQ(boxes, static_cast<size_t>(elevator::ELEVATOR_HEIGHT / elevator::ELEVATOR_WIDTH));
    const float foot = lifts[0]->position().y;
    ASSERT_GT(std::abs(box_heights()[0] - foot), 0.05f);

    eng::Node* old = &nth(0);
    game().Restart();
    const std::vector<float> after = box_heights();
    for (size_t i = 0; i < boxes; ++i) {
        EXPECT_NEAR(after[i], foot + elevator::ELEVATOR_WIDTH * static_cast<float>(i), 1e-4f) << i;
    }
    EXPECT_NEAR(game().rail_const->elevator_offset_get(), 0.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(ball_count(), 3u);
    EXPECT_NE(&nth(0), old);
    EXPECT_EQ(game().ball_current_index, 0);
}

TEST_F(PlayBalls, SoundFollowsTheSetting) {
    auto sources_enabled = [&] {
        int on = 0;
        for (eng::Node* b : game().ballobj) {
            std::vector<eng::AudioSource*> s;
            b->get_components_in_children(s);
            for (auto* src : s) on += src->enabled() ? 1 : 0;
        }
        return on;
    };
    EXPECT_EQ(sources_enabled(), 0);
    SaveData::savedata_check_sound(true);
    game().Restart();
    EXPECT_EQ(sources_enabled(), 3);
}

}  // namespace
}  // namespace game::test
