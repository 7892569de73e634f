#include "game/construct/Constract.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/model/CourseScript.h"

namespace game {

using eng::Vec3;

void Constract::start() {
    LayerEditObject = eng::layer_from_name("EDIT");
    course_parent = engine().scenes().find("Course");
    course_editing_parent = engine().scenes().find("CourseEditing");
}

eng::Node& Constract::course_node() {
    // Tools and tests may build before the first frame has started the component.
    if (!course_parent) course_parent = engine().scenes().find("Course");
    if (!course_parent) throw std::runtime_error("the scene has no node \"Course\"");
    return *course_parent;
}

void Constract::loadFromFile(std::string_view file) {
    // New lists of our own: the caller's lists from an earlier buildTemporary stay intact.
    initTemporary();
    load_course_script(engine().text(), file, own_rail_command_, own_rail_vertex_list_,
                       own_camera_list_);
}

void Constract::build(std::string_view file) {
    loadFromFile(file);
    loadTemporary();
    rail();
    ball_start();
}

RailVertexPtr Constract::buildTemporary(RailCommandList& command, RailVertexLists& temp_vertex,
                                        RailCameraList& temp_camera) {
    temp_rail_command = &command;
    temp_rail_vertex_list = &temp_vertex;
    temp_camera_list = &temp_camera;
    loadTemporary();
    rail();

    RailVertexPtr open_end;
    rail_current_line = -1;
    for (size_t i = 0; i < exit_info.size(); ++i) {
        const RailVertexPtr& last = vertex_list[i].back();
        // A splitter stands on the line built just before its two exits. That line ends in
        // the splitter whatever its last point's type says (the built-in courses keep a
        // plain point there): growing it would move the splitter and all after it.
        const bool under_splitter =
            i + 1 < rail_cmd_info.size() && rail_cmd_info[i + 1].ends_with(",0");
        if (last->type == RailVertex::RVT_POINT && !under_splitter) {
            rail_current_line = static_cast<int>(i);
            open_end = last;
            break;
        }
    }
    ball_start();
    return open_end;
}

void Constract::initTemporary() {
    own_rail_command_ = {};
    own_rail_vertex_list_ = {};
    own_camera_list_ = {};
    temp_rail_command = &own_rail_command_;
    temp_rail_vertex_list = &own_rail_vertex_list_;
    temp_camera_list = &own_camera_list_;
}

void Constract::map_clear() {
    // The elevators go with the course; nothing may reach them through the list afterwards.
    elevator_list.clear();
    course_node().detach_children();
}

void Constract::loadTemporary() {
    start_point.clear();
    vertex_list.clear();
    elevator_list.clear();
    rail_cmd_info.clear();
    exit_info.clear();
    // Cleared so that a course without elevator reads as one: the play mode and the test
    // ball take a zero seat for "no elevator", and a seat left from the previous course would
    // drop balls into a shaft that is no longer there.
    ball_elevator_pos = Vec3::zero();
    map_clear();
    mesh_init();

    size_t e = 0;
    int t = 0;
    RailVertexPtr last;
    const RailCommandList& commands = *temp_rail_command;
    for (size_t h = 0; h < commands.size(); ++h) {
        const RailCommand& cmd = *commands[h];
        switch (cmd.type) {
            case RailCommand::RCT_ELEVATOR:
                elevator_build(cmd);
                rail_cmd_info.push_back(std::to_string(h));
                build_rail(e, t, last);
                e += 1;
                t += 1;
                break;
            case RailCommand::RCT_SPLITTER:
                // A splitter stands at the end of the rail assembled before it. A list that
                // starts with one (possible only from an imported file) has no such end: the
                // splitter and its two rails are left out, and later commands keep their rails.
                if (!last) {
                    t += 2;
                    break;
                }
                splitter_build(cmd, last);
                rail_cmd_info.push_back(std::to_string(h) + ",0");
                rail_cmd_info.push_back(std::to_string(h) + ",1");
                build_rail(e, t, last);
                build_rail(e + 1, t + 1, last);
                e += 2;
                t += 2;
                break;
            default:
                break;
        }
    }

    if (temp_camera_list->empty()) temp_camera_list->push_back(std::make_shared<RailCamera>());
}

void Constract::build_rail(size_t exit, int working_rail, RailVertexPtr& last) {
    vertex_list.emplace_back();
    vertex_list.back().push_back(exit_info[exit].start_point->Clone());
    const RailVertexPtr start = vertex_list.back().front();
    last = addTempVertex(working_rail, start);
    exit_info[exit].last_point = last->Clone();
}

RailVertexPtr Constract::addTempVertex(int idx, const RailVertexPtr& prev) {
    RailVertexList& out = vertex_list.back();
    const RailVertexLists& rails = *temp_rail_vertex_list;
    RailVertexPtr appended;
    if (idx >= 0 && static_cast<size_t>(idx) < rails.size()) {
        Vec3 pos = out.front()->point;
        for (const RailVertexPtr& stored : rails[static_cast<size_t>(idx)]) {
            RailVertexPtr v = stored->Clone();
            v->point = pos + stored->point;
            pos = v->point;
            out.push_back(v);
            appended = v;
        }
    }
    return appended ? appended->Clone() : prev->Clone();
}

int Constract::get_rail_cmd_line(int line, int& subline) const {
    if (line < 0 || static_cast<size_t>(line) >= exit_info.size()) return -1;
    subline = exit_info[static_cast<size_t>(line)].command_subline;
    return exit_info[static_cast<size_t>(line)].command_line;
}

void Constract::ball_start() {
    if (vertex_list.empty()) {
        ball_init_pos = Vec3::zero();
    } else {
        const RailVertex& p = *vertex_list.front().front();
        ball_init_pos = p.point + eng::normalize(p.bezier_f) * 0.25f;
    }
    ball_init_pos.y += 0.25f;
}

}  // namespace game
