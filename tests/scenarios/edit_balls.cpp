// The editor's test balls ("ToggleMarble"): a full set dropped as play drops them, always
// silent, started afresh by every rebuild, frozen while the file menu stops time.

#include "edit_scenario.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"

namespace game::test {
namespace {

class EditBalls : public EditScenario {
  protected:
    // The course, current slot and ball count are stored before the editor starts, so that it
    // opens with them in place.
    void SetUp() override {
        const CourseLists c = small_loop();
        CourceData::save(0, c.commands, c.rails, c.cameras);
        SaveData::savedata_current_course(0);
        SaveData::savedata_ball_set(3);
        start_edit();
    }
    // Counts nodes in the scene, while ballobj is the editor's own list; the two can differ until
    // a frame has run.
    size_t balls() const { return node("Balls")->child_count(); }
    void marble(bool on) {
        auto* t = node("ToggleMarble")->get_component<eng::Toggle>();
        t->set_is_on(on);
    }
};

TEST_F(EditBalls, TheToggleDropsAFullSetAndTakesThemAllAway) {
    // Before the first switch-on the list may be null or empty; both mean no balls.
    EXPECT_TRUE(!edit().ballobj || edit().ballobj->empty());
    EXPECT_EQ(balls(), 0u);
    marble(true);
    EXPECT_TRUE(edit().ball_test_enable);
    ASSERT_EQ(edit().ballobj->size(), 3u);
    EXPECT_EQ(balls(), 3u);
    // The first ball is the highest: the third starts 1.0 lower, 0.5 per ball on average.
    EXPECT_FLOAT_EQ((*edit().ballobj)[0]->position().y, 9.125f);
    EXPECT_FLOAT_EQ((*edit().ballobj)[2]->position().y, 8.125f);
    frames(60);

    marble(false);
    EXPECT_TRUE(edit().ballobj->empty());
    // The list is empty at once, but the nodes are only checked after a frame has let them go.
    frames(1);
    EXPECT_EQ(balls(), 0u);
    marble(true);
    EXPECT_EQ(edit().ballobj->size(), 3u);
    frames(1);
    EXPECT_EQ(balls(), 3u);
}

// Deciding a piece rebuilds the course; the balls start again from the top of the shaft.
TEST_F(EditBalls, DecidingAPieceWhileOnStartsTheBallsAfresh) {
    edit().course_new();
    marble(true);
    const eng::Vec3 start = edit().ballobj->front()->position();
    frames(120);
    // After the rebuild this pointer is only compared, never followed, because the ball it points
    // to may be gone.
    const eng::Node* before = edit().ballobj->front();
    ASSERT_GT(eng::distance(before->position(), start), 0.5f) << "the balls did not move";
    edit().onAddCurve();
    frames(2);
    ASSERT_TRUE(click("Button_Decide"));
    frames(2);
    ASSERT_FALSE(edit().rail_vertex_list.front().empty()) << "the curve was not added";
    EXPECT_NE(edit().ballobj->front(), before);
    EXPECT_EQ(balls(), 3u);
    // The tolerance allows for the little a new ball falls in the frames since the rebuild.
    EXPECT_NEAR(edit().ballobj->front()->position().y, 9.125f, 0.1f);
}

TEST_F(EditBalls, TestBallsAreSilentWithTheSoundOn) {
    // Sound is switched on in the settings, so silence here cannot come from a muted game.
    SaveData::savedata_check_sound(true);
    marble(true);
    for (eng::Node* b : *edit().ballobj) {
        std::vector<eng::AudioSource*> sources;
        b->get_components_in_children(sources);
        // Without this, a ball with no audio sources would pass the loop below unchecked.
        ASSERT_FALSE(sources.empty());
        for (auto* s : sources) EXPECT_FALSE(s->enabled());
    }
}

TEST_F(EditBalls, TheOpenFileMenuFreezesThemAndAFallenBallComesBack) {
    marble(true);
    frames(30);
    ASSERT_TRUE(click("Button_Menu"));
    frames(3);
    ASSERT_EQ(time_scale(), 0.0f);
    const eng::Vec3 frozen = edit().ballobj->front()->position();
    // Frames still run while the time scale is 0, so a ball that ignored it would have moved by
    // now.
    frames(30);
    EXPECT_TRUE(eng::approx_equal(edit().ballobj->front()->position(), frozen));
    ASSERT_TRUE(click("Button_Back"));
    frames(2);
    EXPECT_EQ(time_scale(), 1.0f);

    eng::Node& b = *edit().ballobj->back();
    // Puts the last ball below the course. It started at 8.125, so ending above 8 means it was
    // brought back to the top, and the reference shows it is the same node.
    b.set_position({0.0f, -1.0f, 5.0f});
    frames(70);
    EXPECT_GT(b.position().y, 8.0f);
}

}  // namespace
}  // namespace game::test
