#include "engine/core/Engine.h"
#include "game/model/ModelStorage.h"
#include "game/scenes/Scenes.h"

namespace game {

// One line per scene; each builder lives in a file of its own in this folder.
void register_scenes(eng::Engine& engine) {
    // Slot documents and settings live in this engine's data folder.
    attach_model_storage(engine);
    engine.scenes().register_scene("Openning", build_openning_scene);
    engine.scenes().register_scene("Main", build_main_scene);
    engine.scenes().register_scene("NavigationDrawer", build_navigation_drawer_scene);
    engine.scenes().register_scene("Edit", build_edit_scene);
    engine.scenes().register_scene("EditAdd", build_edit_add_scene);
    engine.scenes().register_scene("EditMenu", build_edit_menu_scene);
    engine.scenes().register_scene("Dialog", build_dialog_scene);
    engine.scenes().register_scene("DialogInput", build_dialog_input_scene);
    engine.scenes().register_scene("DialogSave", build_dialog_save_scene);
    engine.scenes().register_scene("DialogTest", build_dialog_test_scene);
    engine.scenes().register_scene("EditParamLine", build_edit_param_line_scene);
    engine.scenes().register_scene("EditParamCurve", build_edit_param_curve_scene);
    engine.scenes().register_scene("EditParamLoop", build_edit_param_loop_scene);
    engine.scenes().register_scene("EditParamSplitter", build_edit_param_splitter_scene);
    engine.scenes().register_scene("EditParamEnterElevator", build_edit_param_enter_elevator_scene);
    engine.scenes().register_scene("EditParam", build_edit_param_scene);
    engine.scenes().register_scene("EditParamElevator", build_edit_param_elevator_scene);
}

}  // namespace game
