/*
 * Checks which of a vertex's grab points a press takes hold of. The result is an index into the
 * candidate list, where excluded entries still hold their place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/editor/GrabChoice.h"

namespace game::grab_choice {
namespace {

TEST(GrabChoiceTest, NearestInsideItsOwnRadius) {
    const Candidate out{};  // excluded
    struct Case {
        const char* what;
        std::vector<Candidate> candidates;  // point, handle, previous handle
        std::optional<int> grabbed;
    };
    // The radius is tested only after the nearest is found: with {30, 40}, {10, 5}, {20, 40} the
    // second wins at 10, fails its radius of 5, and nothing is grabbed.
    const Case cases[] = {
        {"nearest wins", {{30, 40}, {10, 40}, {20, 40}}, 1},
        {"tie: point before handle", {{10, 40}, {10, 40}, {10, 40}}, 0},
        {"tie: handle before previous handle", {{20, 40}, {10, 40}, {10, 40}}, 1},
        {"nearest outside its radius: nothing, the next is not tried",
         {{30, 40}, {10, 5}, {20, 40}},
         std::nullopt},
        {"excluded point", {out, {50, 60}, {70, 80}}, 1},
        {"on the radius is outside", {{40, 40}, out, out}, std::nullopt},
        {"all excluded", {out, out, out}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.grabbed, choose(c.candidates)) << c.what;
    }
}

}  // namespace
}  // namespace game::grab_choice
