#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/scenes/course_templates.h"
#include "play_scenario.h"

namespace game::test {
namespace {

class PlayBallColours : public PlayScenario {
  protected:
    std::vector<eng::Color> colours() const {
        std::vector<eng::Color> out;
        for (eng::Node* b : game().ballobj) {
            out.push_back(b->get_component<eng::MeshRenderer>()->material.colour);
        }
        return out;
    }
};

TEST_F(PlayBallColours, NineBallsEachTheirOwnColourAgainAfterARestart) {
    SaveData::savedata_ball_set(9);
    start_main();
    const std::vector<eng::Color> first = colours();
    ASSERT_EQ(first.size(), 9u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], ball_look(i).colour) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << i << " and " << j;
    }
    // Restarting drops a fresh set while the old balls still wait to be destroyed: the new
    // ones must count from the first colour, not carry on behind the old ones.
    game().ball_init();
    EXPECT_EQ(colours(), first);
    frames(2);
    EXPECT_EQ(colours(), first);
}

}  // namespace
}  // namespace game::test
