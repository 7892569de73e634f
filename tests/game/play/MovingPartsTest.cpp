/*
 * Runs the moving parts of the track in the physics engine: balls that sound and retire, elevator
 * boxes that circulate in a shaft, and a flap turned by two sensors. Tests place nodes, step the
 * engine frame by frame or for a stretch of time, and compare positions, rotations and audio
 * settings with worked values. Components take up their references and first velocities while
 * frames run, so a frame usually passes before anything is checked. Several checks count exact
 * frames, so an added or dropped frame changes their result.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/math/MathTestUtil.h"
#include "engine/physics/PhysicsTestUtil.h"
#include "game/play/ball.h"
#include "game/play/elevator.h"
#include "game/play/elevator_box.h"
#include "game/play/rolling_sound.h"
#include "game/play/switch_left.h"
#include "game/play/switch_right.h"

namespace {

using eng::Vec3;
using game::elevator;

class MovingPartsTest : public PhysicsTest {
  protected:
    // A ball as the ball template makes it: body, collider, audio source and `ball`.
    game::ball& make_ball(Vec3 position, bool gravity) {
        eng::Rigidbody& rb = ball("ball", position);
        rb.set_use_gravity(gravity);
        rb.node().add_component<eng::AudioSource>();
        game::ball& b = rb.node().add_component<game::ball>();
        // The clip is set before the first frame runs; after that frame the audio source is
        // expected to hold it and to be playing.
        b.sound_se = clip_;
        return b;
    }

    eng::Template box_template{"elevator_box", [](eng::Node& n) {
                                   n.add_component<eng::BoxCollider>(Vec3{0.5f, 0.08f, 0.5f});
                                   // Being kinematic, a box ignores gravity and pushes from balls
                                   // and moves only by the velocity it is given.
                                   n.add_component<eng::Rigidbody>().set_is_kinematic(true);
                                   n.add_component<game::elevator_box>();
                               }};
    // Frames have a collider but no body, so they stay where the elevator puts them while the
    // boxes move past.
    eng::Template frame_template{"elevator_frame", [](eng::Node& n) {
                                     n.add_component<eng::BoxCollider>(Vec3{0.6f, 0.02f, 0.02f});
                                 }};

    std::shared_ptr<eng::AudioClip> clip_ =
        std::make_shared<eng::AudioClip>("test", 8000, 1, std::vector<int16_t>(800));
};

TEST_F(MovingPartsTest, BallSoundFollowsHorizontalSpeed) {
    game::ball& b = make_ball({0, 5, 0}, false);
    engine().run_frames(1);
    ASSERT_NE(b.audio_src, nullptr);
    ASSERT_NE(b.rb, nullptr);
    EXPECT_EQ(b.audio_src->clip(), clip_);
    EXPECT_TRUE(b.audio_src->loop());
    EXPECT_TRUE(b.audio_src->is_playing());

    struct Case {
        Vec3 velocity;
        float volume, pitch;
    };
    // Volume is the horizontal speed capped at 1. Pitch stays 1 up to speed 1, then climbs in a
    // straight line to 4 at speed 11 and stops there: speed 6 gives 1 + 3 * (6 - 1) / 10 = 2.5.
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, 1.0f},       {{0.5f, 0, 0}, 0.5f, 1.0f},
        {{0.6f, 5, 0.8f}, 1.0f, 1.0f},  // the vertical part does not count
        {{0, 0, 6}, 1.0f, 2.5f},       {{0, -3, 11}, 1.0f, 4.0f},
        {{-20, 0, 0}, 1.0f, 4.0f},
    };
    for (const Case& c : cases) {
        // The ball was made without gravity, so the speed set here is still the speed when the
        // sound is updated.
        b.rb->set_velocity(c.velocity);
        engine().run_frames(1);
        EXPECT_NEAR(b.audio_src->volume(), c.volume, 1e-5f) << c.velocity;
        EXPECT_NEAR(b.audio_src->pitch(), c.pitch, 1e-5f) << c.velocity;
    }
}

TEST_F(MovingPartsTest, BallRetiresOnThe31stFrameOnTheGroundCountedInAll) {
    // Heights per frame: 20 frames on the ground, 5 above, then on the ground again.
    game::ball& b = make_ball({2, 0.125f, 3}, false);
    eng::Node& n = b.node();
    eng::Rigidbody& rb = *n.get_component<eng::Rigidbody>();
    int frame = 0;
    // Puts the ball back at the wanted height before each frame, since physics moves it in
    // between. It stops as soon as the ball has been sent far below, so frame holds the number of
    // the frame in which that happened.
    auto frames_at = [&](float y, int count) {
        for (int i = 0; i < count; ++i) {
            n.set_position({2, y, 3});
            rb.set_velocity({0.1f, 0, 0});
            engine().run_frames(1);
            ++frame;
            if (n.position().y < -50.0f) return;
        }
    };
    frames_at(0.125f, 20);
    frames_at(0.5f, 5);
    // The five frames at 0.5 neither add to the count nor reset it: the ball need not lie still
    // without a break.
    EXPECT_EQ(b.stop_count, 20);
    frames_at(0.1251f, 10);
    EXPECT_FLOAT_EQ(n.position().y, 0.1251f);  // 30 so far: not yet
    frames_at(0.0f, 5);
    // 20 + 10 low frames are not enough; the first frame at height 0 is low frame 31 and, with the
    // 5 high ones, frame 36 overall.
    EXPECT_EQ(frame, 36);  // the 31st low frame
    EXPECT_FLOAT_EQ(n.position().y, game::ball::RETIRED_HEIGHT);
    // Retiring changes the height only. The x value is the start plus one physics step at speed
    // 0.1, which is 0.1 / 60.
    EXPECT_FLOAT_EQ(n.position().x, 2.0f + 0.1f / 60.0f);
    EXPECT_EQ(b.rb->velocity(), Vec3::zero());
    EXPECT_EQ(b.stop_count, 0);
}

TEST_F(MovingPartsTest, BallLyingOnTheGroundUnderPhysicsRetires) {
    ground();
    game::ball& b = make_ball({0, 0.125f, 0}, true);
    // The ball starts in contact with the ground, so each of these 30 frames counts and the next
    // one retires it.
    engine().run_frames(30);
    EXPECT_NEAR(b.node().position().y, 0.125f, 0.0005f);
    engine().run_frames(1);
    EXPECT_FLOAT_EQ(b.node().position().y, -100.0f);
}

TEST_F(MovingPartsTest, ElevatorFillsItsShaftAndRestartPutsTheBoxesBack) {
    eng::Node& shaft = node("elevator", {3, 2, -4});
    shaft.set_rotation(eng::Quat::angle_axis(90, Vec3::up()));
    elevator& e = shaft.add_component<elevator>();
    e.prefab_box = &box_template;
    e.prefab_frame = &frame_template;
    engine().run_frames(1);

    // Twenty levels with a box and a frame each, added in turn: even children are boxes and odd
    // ones are frames.
    ASSERT_EQ(shaft.child_count(), 40u);
    for (size_t i = 0; i < 20; ++i) {
        const eng::Node& box = shaft.child(2 * i);
        const eng::Node& frame = shaft.child(2 * i + 1);
        EXPECT_EQ(box.name(), "elevator_box");
        // Heights count from world zero, not from the shaft, which stands at y = 2. Only x, z and
        // the rotation come from the shaft.
        EXPECT_TRUE(VecNear({3, 0.5f * i, -4}, box.position())) << i;
        EXPECT_TRUE(VecNear({3, 0.5f * i + 0.25f, -4}, frame.position())) << i;
        EXPECT_TRUE(SameRotation(shaft.rotation(), box.rotation()));
    }

    // Boxes rise, wrap at the top and keep their spacing.
    run(12.3f);
    // Adding 1 keeps fmod's input positive, since a box can be as low as -0.08. Rising one unit a
    // second for 12.3 seconds gives a phase near 0.3, far enough from 0 and 0.5 that small errors
    // cannot flip it.
    const float phase = std::fmod(shaft.child(0).position().y + 1.0f, 0.5f);
    for (size_t i = 0; i < 20; ++i) {
        const float y = shaft.child(2 * i).position().y;
        EXPECT_GE(y, -0.08f - 1e-4f) << i;
        EXPECT_LT(y, 9.92f) << i;
        // A wrap moves a box down by 10, a multiple of the 0.5 spacing, so wrapped and unwrapped
        // boxes share the same phase.
        EXPECT_NEAR(std::fmod(y + 1.0f, 0.5f), phase, 2e-3f) << i;
        EXPECT_TRUE(VecNear({3, 0.5f * i + 0.25f, -4}, shaft.child(2 * i + 1).position()));
    }
    EXPECT_GT(std::abs(phase - 0.0f), 0.05f);  // really moved off the start heights

    e.Restart();
    // No frame runs after Restart, so the boxes must be back at once and not on the next update.
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_TRUE(VecNear({3, 0.5f * i, -4}, shaft.child(2 * i).position())) << i;
    }
}

TEST_F(MovingPartsTest, BoxWrapsFromTheTopOfTheShaftToTheBottom) {
    struct Case {
        float start, after;
    };
    // The limit of 9.92 itself already wraps, and 10 is subtracted instead of setting a fixed
    // bottom height. A box that overshoots to 10.5 therefore lands at 0.5 and the spacing
    // survives.
    for (const Case c : {Case{9.91f, 9.91f}, Case{9.92f, -0.08f}, Case{10.5f, 0.5f}}) {
        eng::Node& n = node("elevator_box", {1, c.start, 2});
        box_template.build(n);
        engine().run_frames(1);  // no velocity yet in this frame's physics
        EXPECT_NEAR(n.position().y, c.after, 1e-5f) << c.start;
        EXPECT_FLOAT_EQ(n.position().x, 1.0f);
        EXPECT_EQ(n.get_component<eng::Rigidbody>()->velocity(), Vec3(0, 1, 0));
        engine().destroy(n);
    }
}

class SwitchTest : public MovingPartsTest {
  protected:
    SwitchTest() {
        eng::Node& splitter = node("switcher", {0, 0, 0});
        splitter.set_rotation(eng::Quat::euler(0, 45, 0));
        fin_ = &splitter.create_child("fin");
        // The tilt matters: with an upright flap its own up axis would equal the world's, and the
        // last check of the test could not tell them apart.
        fin_->set_local_rotation(eng::Quat::euler(20, 10, 0));
        fin_->add_component<eng::BoxCollider>(Vec3{0.02f, 0.1f, 0.4f});
        start_ = fin_->rotation();
        for (const float x : {-2.0f, 2.0f}) {
            eng::Node& t = splitter.create_child(x < 0 ? "left" : "right");
            // These are world positions, so the sensors lie at x = -2 and 2 although the parent is
            // turned by 45.
            t.set_position({x, 1, 0});
            // As a trigger the sensor reports the ball but does not stop it, so the ball falls
            // through.
            t.add_component<eng::BoxCollider>(Vec3{0.5f, 0.2f, 0.5f}).set_is_trigger(true);
            if (x < 0) {
                t.add_component<game::switch_left>();
            } else {
                t.add_component<game::switch_right>();
            }
        }
        engine().run_frames(1);
    }
    // Drops a new ball above the sensor at this x and gives it a second to fall through.
    void pass(float x) {
        ball("ball", {x, 2, 0});
        run(1.0f);
    }
    eng::Node* fin_;
    eng::Quat start_;
};

TEST_F(SwitchTest, RightTurnsTheFlapByMinus30AboutItsOwnUpAxisOnceLeftTurnsItBack) {
    // Multiplying on the right turns the flap about its own axis; the swapped product further down
    // is the turn about the world's axis.
    const eng::Quat turned = start_ * eng::Quat::angle_axis(-30, Vec3::up());
    pass(2);
    EXPECT_TRUE(SameRotation(turned, fin_->rotation()));
    pass(2);
    EXPECT_TRUE(SameRotation(turned, fin_->rotation()));  // not -60
    pass(-2);
    EXPECT_TRUE(SameRotation(start_, fin_->rotation()));
    // The flap is already back at its start, so a second left pass must not turn it by another 30.
    pass(-2);
    EXPECT_TRUE(SameRotation(start_, fin_->rotation()));
    // Turned about its own up axis, not the world's.
    EXPECT_FALSE(SameRotation(eng::Quat::angle_axis(-30, Vec3::up()) * start_, turned, 1e-3f));
}

}  // namespace
