#pragma once

// What the editor benchmarks share: the editor scene with the built-in course map4 under
// edit, as a player would have it after loading it.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/editor/Edit.h"
#include "game/model/CourseScript.h"
#include "game/model/ModelStorage.h"
#include "game/scenes/Scenes.h"

namespace bench {

inline game::Edit& open_editor_with_map4(eng::Engine& engine) {
    game::attach_model_storage(engine);
    game::register_scenes(engine);
    engine.scenes().load("Edit");
    engine.run_frames(3);
    auto& edit = *engine.scenes().find("Script")->get_component<game::Edit>();
    game::load_course_script(engine.text(), "map4", edit.rail_command, edit.rail_vertex_list,
                             edit.rail_cam);
    edit.edit_rend();
    engine.run_frames(1);
    return edit;
}

}  // namespace bench
