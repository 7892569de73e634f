#pragma once

#include <optional>
#include <span>

// Which of several objects on screen a touch grabs (the point of the piece being added or
// edited, its knobs, an elevator), shared by the add and the edit mode.
namespace game::grab_choice {

// Screen distance of an object that may not be grabbed in this situation (pixels).
inline constexpr float kExcluded = 999.0f;

struct Candidate {
    float distance = kExcluded;  // pixels from the touch to the object on screen
    float radius = 0.0f;         // its picking radius, pixels
};

// The candidate with the smallest distance (on equal distances the earlier one, so list
// them in order of precedence), if the touch is inside that one's own radius; the others
// are not tried. None otherwise.
std::optional<int> choose(std::span<const Candidate> candidates);

}  // namespace game::grab_choice
