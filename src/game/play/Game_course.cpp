#include "engine/core/Engine.h"
#include "game/construct/Constract.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"
#include "game/play/Game.h"
#include "game/play/PlaySearch.h"
#include "game/startup/Consent.h"
#include "game/ui/CanvasDialogSave.h"

namespace game {

void Game::course_load() {
    set_play_paused(engine(), true);
    // The answer may come after the play scene was replaced; it goes to whichever
    // controller is there then.
    eng::Engine& e = engine();
    CanvasDialogSave::DialogParam(
        e, dig_mesg_loadfrom, false,
        [&e](std::int32_t slot) {
            if (auto* game = find_in_scenes<Game>(e, "Script")) game->course_load_slot(slot);
        },
        true);
}

void Game::course_load_slot(int slot) {
    set_play_paused(engine(), false);
    if (slot < 0) return;
    if (slot == CanvasDialogSave::EXPORT_SLOT) {
        import_exec();
        return;
    }
    const auto data = CourceData::load(slot);
    if (!data) return;
    play_loaded_course(slot, *data);
}

void Game::play_loaded_course(int slot, const CourceData& data) {
    // Converted before anything is replaced, so a record that does not convert leaves the
    // course that is being played.
    RailCommandList commands = data.getCommanList();
    RailVertexLists rails = data.getVertexList();
    RailCameraList cameras = data.rail_cam_list ? *data.rail_cam_list : RailCameraList{};
    loaded_commands_ = std::move(commands);
    loaded_rails_ = std::move(rails);
    loaded_cameras_ = std::move(cameras);
    rail_const->buildTemporary(loaded_commands_, loaded_rails_, loaded_cameras_);
    ball_init();
    view_change(false);
    SaveData::savedata_current_course(slot);
}

void Game::import_exec() {
    Consent::course_import(engine(), "Script", "import_callback",
                           Consent::persistent_directory(engine()), CanvasDialogSave::EXPORT_SLOT);
}

void Game::import_callback(const std::string& param) {
    (void)param;
    const auto data = CourceData::load(CanvasDialogSave::EXPORT_SLOT);
    if (!data) return;
    play_loaded_course(CanvasDialogSave::EXPORT_SLOT, *data);
}

void Game::course_load_initial() {
    rail_const->build(BUILTIN_COURSE);
    ball_init();
    view_change(false);
    SaveData::savedata_current_course(-1);
}

void Game::home() {
    Consent::home(engine());
}

}  // namespace game
