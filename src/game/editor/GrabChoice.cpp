/*
 * A single pass finds the nearest candidate, whose index in the caller's span is returned if it
 * passes the radius test.
 */
#include "game/editor/GrabChoice.h"

namespace game::grab_choice {

std::optional<int> choose(std::span<const Candidate> candidates) {
    if (candidates.empty()) return std::nullopt;
    int best = 0;
    for (int i = 1; i < static_cast<int>(candidates.size()); ++i) {
        if (candidates[i].distance < candidates[best].distance) best = i;
    }
    const Candidate& c = candidates[best];
    // Distances 12 and 9 with radii 20 and 5 grab nothing.
    if (c.distance < c.radius) return best;
    return std::nullopt;
}

}  // namespace game::grab_choice
