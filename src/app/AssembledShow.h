#pragma once

#include <iosfwd>
#include <string>

namespace eng {
class TextResources;
}
namespace game {
class CourseSimulation;
}

namespace app {

struct CourseSource;

// The course as the builder assembles it, as one JSON object: "rails" (absolute points),
// "exits", "rail_cmd_info", "elevators", "splitters", "ball_init_pos", "ball_elevator_pos",
// "rail_pieces", "meshes" (vertex and index counts per tube) and "cameras".
std::string assembled_json(game::CourseSimulation& built);

// `rollway course show --assembled --json`. Returns 0, or 1 after one line on `err`.
int course_show_assembled(const CourseSource& source, const eng::TextResources& resources,
                          std::ostream& out, std::ostream& err);

}  // namespace app
