#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/model/ModelStorage.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {

struct SceneEntry {
    const char* name;
    void (*build)(eng::Scene& scene);
};

// One line per scene; each builder lives in a file of its own in this folder.
constexpr SceneEntry kScenes[] = {
    {"Openning", build_openning_scene},
    {"Main", build_main_scene},
    {"NavigationDrawer", build_navigation_drawer_scene},
    {"Edit", build_edit_scene},
    {"EditAdd", build_edit_add_scene},
    {"EditMenu", build_edit_menu_scene},
    {"Dialog", build_dialog_scene},
    {"DialogInput", build_dialog_input_scene},
    {"DialogSave", build_dialog_save_scene},
    {"DialogTest", build_dialog_test_scene},
    {"EditParamLine", build_edit_param_line_scene},
    {"EditParamCurve", build_edit_param_curve_scene},
    {"EditParamLoop", build_edit_param_loop_scene},
    {"EditParamSplitter", build_edit_param_splitter_scene},
    {"EditParamEnterElevator", build_edit_param_enter_elevator_scene},
    {"EditParam", build_edit_param_scene},
    {"EditParamElevator", build_edit_param_elevator_scene},
};

}  // namespace

void register_scenes(eng::Engine& engine) {
    // Slot documents and settings live in this engine's data folder.
    attach_model_storage(engine);
    for (const SceneEntry& s : kScenes) engine.scenes().register_scene(s.name, s.build);
}

std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    for (const SceneEntry& s : kScenes) names.emplace_back(s.name);
    return names;
}

}  // namespace game
