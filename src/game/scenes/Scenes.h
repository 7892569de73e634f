#pragma once

#include <string>
#include <vector>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

// Registers every scene of the game with the engine's scene manager.
void register_scenes(eng::Engine& engine);
// The names register_scenes gives them, in its order (the title scene first).
std::vector<std::string> scene_names();

// Scene builders, one file each.
void build_openning_scene(eng::Scene& scene);
void build_main_scene(eng::Scene& scene);
void build_navigation_drawer_scene(eng::Scene& scene);
void build_edit_scene(eng::Scene& scene);
void build_edit_add_scene(eng::Scene& scene);
void build_edit_menu_scene(eng::Scene& scene);
void build_dialog_scene(eng::Scene& scene);
void build_dialog_input_scene(eng::Scene& scene);
void build_dialog_save_scene(eng::Scene& scene);
// Opens each dialog from a button, for input scripts and screenshots.
void build_dialog_test_scene(eng::Scene& scene);
// The parameter panels of the pieces the editor adds.
void build_edit_param_line_scene(eng::Scene& scene);
void build_edit_param_curve_scene(eng::Scene& scene);
void build_edit_param_loop_scene(eng::Scene& scene);
void build_edit_param_splitter_scene(eng::Scene& scene);
void build_edit_param_enter_elevator_scene(eng::Scene& scene);
void build_edit_param_scene(eng::Scene& scene);
void build_edit_param_elevator_scene(eng::Scene& scene);

}  // namespace game
