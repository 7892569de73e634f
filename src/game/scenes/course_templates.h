#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace eng {
class AudioClip;
class Mesh;
}  // namespace eng

namespace game {

class Constract;

// The templates the course builder places and the ball the play modes drop, with their
// looks and colliders. Templates refer to each other by address (the elevator to its box
// and frame), so a scene keeps one CourseTemplates in place for as long as anything built
// from it lives: hold it in a CourseTemplateStore on a node of the scene.
//
// Sizes, in the frames the builder places them in:
// - parts: a capsule along local z reaching -1..+1, diameter 1; the builder scales it
//   (0.04, 0.04, length / 2) into one 0.02-thick piece of running rail.
// - prefab_elevator: foot at the origin, exit side +x. The balls ride with their centre on
//   (0.25, y, 0) against a back wall, on thin boxes that slope a little towards that wall and
//   reach out to x = 0.42, just short of where entry rails end (0.43, level, 0); side walls
//   keep arriving balls in line. Near the top two slanted bars push a riding ball off its
//   box towards +x, onto the exit rail that starts at (0.43, 9.75, 0). The boxes pass between
//   the bars, which stand outside the column the balls ride in.
// - switcher2: travel along local -x from the entry at (0.98, 0.02, 0) to the exits at
//   (-0.52, 0, +-0.25). A floor just under the running rails carries the ball; the flap "fin"
//   pivots at the fork and sends it right (+z, exit 0) in its start orientation and left
//   (exit 1) when turned by -30 degrees; the trigger on each branch sets the flap for the
//   other branch, so balls alternate.
struct CourseTemplates {
    CourseTemplates();
    CourseTemplates(const CourseTemplates&) = delete;
    CourseTemplates& operator=(const CourseTemplates&) = delete;

    eng::Template parts;
    eng::Template prefab_mesh_rail;
    eng::Template switcher2;
    eng::Template prefab_elevator;
    eng::Template elevator_box;
    eng::Template elevator_frame;
    eng::Template prefab_ball;

    eng::Material rail_material;
    eng::Material rail_material_red;

    std::shared_ptr<eng::AudioClip> rolling_sound;

    // Gives the builder the templates and materials it places.
    void wire(Constract& builder) const;

  private:
    std::shared_ptr<eng::Mesh> box_mesh_;
    std::shared_ptr<eng::Mesh> ball_mesh_;
    std::shared_ptr<eng::Mesh> pusher_mesh_;
};

// The look of the ball dropped index-th into a course; the colours repeat after a full set.
eng::Material ball_look(size_t index);

// Keeps a scene's CourseTemplates alive with the scene.
class CourseTemplateStore : public eng::Component {
  public:
    CourseTemplates templates;
};

// Physical settings shared by the templates, exposed for tests and tools.
namespace course_physics {
inline constexpr float kBallRadius = 0.125f;
inline constexpr float kBallMass = 0.1f;
inline constexpr float kBallDrag = 0.12f;
inline constexpr float kRailFriction = 0.5f;
inline constexpr float kBallFriction = 0.5f;
}  // namespace course_physics

}  // namespace game
