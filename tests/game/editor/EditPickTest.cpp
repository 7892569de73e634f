/*
 * Checks which object a tap selects when several lie near the finger. pick_tap gets the elevators,
 * the rail lines and a function that measures a position; FakeScreen takes the place of that
 * function, so each case can set distances and radii without a camera.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "game/editor/EditPick.h"

namespace game::test {
namespace {

using eng::Vec3;

RailVertexPtr at(float x) {
    auto v = std::make_shared<RailVertex>();
    v->point = {x, 0, 0};
    return v;
}

// Objects are told apart by their x; the measure reports what the table says for each.
struct FakeScreen {
    std::map<float, PickDistance> by_x;
    // An object missing from the table is 500 away with a radius of 20, so it is never hit. The
    // lookup needs the exact x, which the small whole numbers used here give.
    PickDistance operator()(Vec3 p) const {
        const auto it = by_x.find(p.x);
        return it == by_x.end() ? PickDistance{500, 20} : it->second;
    }
};

// Elevators are tried first and the first hit ends the search, while points compete by distance
// and a tie keeps the earlier one. A hit needs a distance below the radius: 20 against 20 misses.
// A distance of 9999 misses even with a radius of 20000.
TEST(EditPickTest, TapRules) {
    // Elevator markers at x = 100, 101; line 0 holds x = 0, 1, 2; line 1 holds x = 10, 11.
    const RailVertexList elevators = {at(100), at(101)};
    const RailVertexLists lines = {{at(0), at(1), at(2)}, {at(10), at(11)}};
    using K = TapPick::Kind;
    const struct {
        const char* name;
        std::map<float, PickDistance> screen;
        K kind;
        int elevator, line, vertex;
    } cases[] = {
        {"nothing under the finger", {}, K::None, -1, -1, -1},
        {"a point", {{1, {5, 20}}}, K::Point, -1, 0, 1},
        {"the nearest point wins", {{1, {5, 20}}, {11, {3, 20}}}, K::Point, -1, 1, 1},
        {"equal distance: the lower line", {{11, {5, 20}}, {2, {5, 20}}}, K::Point, -1, 0, 2},
        {"equal distance: the lower vertex", {{11, {5, 20}}, {10, {5, 20}}}, K::Point, -1, 1, 0},
        {"the elevator beats a nearer point",
         {{101, {15, 20}}, {0, {1, 20}}},
         K::Elevator,
         1,
         -1,
         -1},
        {"the first elevator hit, not the nearest",
         {{100, {15, 20}}, {101, {1, 20}}},
         K::Elevator,
         0,
         -1,
         -1},
        {"each object has its own radius", {{0, {15, 10}}, {1, {18, 30}}}, K::Point, -1, 0, 1},
        {"behind the camera, whatever the radius",
         {{100, {9999, 20000}}, {0, {9999, 20000}}},
         K::None,
         -1,
         -1,
         -1},
        {"exactly on the radius is a miss", {{0, {20, 20}}}, K::None, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TapPick got = pick_tap(elevators, lines, FakeScreen{c.screen});
        EXPECT_EQ(c.kind, got.kind);
        // Indices that do not belong to the kind of hit must be -1, so all three are compared.
        EXPECT_EQ(std::make_tuple(c.elevator, c.line, c.vertex),
                  std::make_tuple(got.elevator, got.line, got.vertex));
    }
}

}  // namespace
}  // namespace game::test
