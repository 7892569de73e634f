/*
 * Builds a course in a simulation and writes what came out of it as one JSON document. The command
 * function loads the course, runs a single fixed frame and only then reads the result, because the
 * builder's lists and the nodes under the course parent are filled by that frame. Rails, exits,
 * cameras and ball points are read from the builder itself, while elevators, splitters, rail
 * pieces and meshes are recognised among the scene nodes by name or component.
 */
#include "app/AssembledShow.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "app/CourseTool.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "game/construct/Constract.h"
#include "game/simulation/CourseSimulation.h"

namespace app {

namespace {

using nlohmann::json;

json vec(eng::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// The type goes out as the number of its enum value, so renumbering the enum changes the output.
// The vertex's index is left out.
json point(const game::RailVertex& v) {
    return {{"type", static_cast<int>(v.type)},
            {"point", vec(v.point)},
            {"bezier_f", vec(v.bezier_f)},
            {"bezier_r", vec(v.bezier_r)},
            {"up", vec(v.up)},
            {"degree", v.degree},
            {"bank", vec(v.bank)}};
}

}  // namespace

std::string assembled_json(game::CourseSimulation& built) {
    game::Constract& b = built.builder();
    json rails = json::array();
    for (const game::RailVertexList& rail : b.vertex_list) {
        json points = json::array();
        for (const game::RailVertexPtr& v : rail) points.push_back(point(*v));
        rails.push_back(std::move(points));
    }
    json exits = json::array();
    for (const game::ExitInfo& e : b.exit_info) {
        exits.push_back({{"start_point", point(*e.start_point)},
                         {"command_line", e.command_line},
                         {"command_subline", e.command_subline}});
    }
    json elevators = json::array();
    json splitters = json::array();
    json meshes = json::array();
    int pieces = 0;
    // Only direct children are looked at, and the first matching branch takes the node: one named
    // "parts" counts as a piece even if it also has a mesh. A node that matches nothing is
    // skipped.
    for (const auto& child : b.course_parent->children()) {
        const eng::Node& n = *child;
        if (n.name() == "parts") {
            ++pieces;
        } else if (n.name() == "prefab_elevator") {
            elevators.push_back(
                {{"position", vec(n.position())}, {"rotation_y", n.rotation().euler_angles().y}});
        } else if (n.name() == "switcher2") {
            // Forward is the local -x axis turned by the node's rotation, so an unrotated splitter
            // gives (-1, 0, 0).
            splitters.push_back({{"position", vec(n.position())},
                                 {"forward", vec(n.rotation() * eng::Vec3{-1, 0, 0})}});
        } else if (const auto* r = n.get_component<eng::MeshRenderer>(); r && r->mesh) {
            meshes.push_back(
                {{"vertices", r->mesh->vertices.size()}, {"indices", r->mesh->triangles.size()}});
        }
    }
    json cameras = json::array();
    for (const game::RailCameraPtr& c : b.get_camera_list()) {
        cameras.push_back({{"point", vec(c->point)}, {"rot", vec(c->rot)}});
    }
    const json out = {{"rails", std::move(rails)},
                      {"exits", std::move(exits)},
                      {"rail_cmd_info", b.get_rail_cmd_info()},
                      {"elevators", std::move(elevators)},
                      {"splitters", std::move(splitters)},
                      {"ball_init_pos", vec(b.ball_restart_point())},
                      {"ball_elevator_pos", vec(b.elevator_ball_point())},
                      {"rail_pieces", pieces},
                      {"meshes", std::move(meshes)},
                      {"cameras", std::move(cameras)}};
    // A float that is not finite is written as null. A string that is not valid UTF-8 makes dump
    // throw, which course_show_assembled reports as its error line.
    return out.dump(2);
}

int course_show_assembled(const CourseSource& source, const eng::TextResources& resources,
                          std::ostream& out, std::ostream& err) {
    try {
        game::CourseSimulation built{load_course(source, resources), 0};
        built.run(eng::Engine::kFixedFrame);  // the scene starts and builds the course
        // The whole text exists before the stream gets its first byte, so a failure leaves no
        // half-written JSON on out.
        out << assembled_json(built) << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "rollway course: " << tool_failure(e) << "\n";
        return 1;
    }
}

}  // namespace app
