#include "game/editor/Edit.h"

// Test balls dropped into the course under edit. Until they are built here, switching them
// on logs that they are missing and changes nothing.

namespace game {

using eng::Vec3;

void Edit::ball_test(bool enable) {
    if (enable) not_built("ball_test");
}

void Edit::ball_init() {
    not_built("ball_init");
}

void Edit::ball_reborn(eng::Node& obj) {
    (void)obj;
    not_built("ball_reborn");
}

void Edit::ball_fall_check() {
    // Runs every frame; silent until the test balls are built.
}

}  // namespace game
