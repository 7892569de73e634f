#pragma once

#include "game/model/CourseLists.h"

namespace game {

// Picking distance of one object as the editor measures it on the screen: the distance
// from the finger to where the object appears, and the radius within which it counts as
// hit (both pixels). Objects behind the camera or too close to it have kNeverPicked.
struct PickDistance {
    float distance = 0.0f;
    float radius = 0.0f;
};

inline constexpr float kNeverPicked = 9999.0f;  // pixels

// What a tap in the edit mode selected.
struct TapPick {
    enum class Kind { None, Elevator, Point };
    Kind kind = Kind::None;
    int elevator = -1;  // index in the elevator marker list
    int line = -1;      // point: line i of the built course
    int vertex = -1;    // point: vertex k of that line (0 = the line's exit)
};

// The tap rule: elevators first, the first marker in list order that the finger hits;
// otherwise the hit point nearest the finger over every line and vertex, a later one
// winning only when strictly nearer, so that ties go to the lower line, then the lower
// vertex. `measure(world_position)` gives a PickDistance.
template <typename Measure>
TapPick pick_tap(const RailVertexList& elevators, const RailVertexLists& lines, Measure&& measure) {
    auto hit = [](const PickDistance& d) {
        return d.distance < kNeverPicked && d.distance < d.radius;
    };
    TapPick pick;
    for (size_t n = 0; n < elevators.size(); ++n) {
        if (elevators[n] && hit(measure(elevators[n]->point))) {
            pick.kind = TapPick::Kind::Elevator;
            pick.elevator = static_cast<int>(n);
            return pick;
        }
    }
    float best = kNeverPicked;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t k = 0; k < lines[i].size(); ++k) {
            if (!lines[i][k]) continue;
            const PickDistance d = measure(lines[i][k]->point);
            if (hit(d) && d.distance < best) {
                best = d.distance;
                pick.kind = TapPick::Kind::Point;
                pick.line = static_cast<int>(i);
                pick.vertex = static_cast<int>(k);
            }
        }
    }
    return pick;
}

}  // namespace game
