#include <new>

#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "game/construct/Constract.h"
#include "game/construct/CourseBudget.h"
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
    play_slot(slot);
}

bool Game::play_slot(int slot) {
    // Read, converted and checked before anything is replaced, so a course that is not
    // usable leaves the one being played.
    std::string why;
    std::optional<LoadedCourse> course = load_checked_course(slot, &why);
    if (!course) {
        refuse_course(slot, why);
        return false;
    }
    loaded_commands_ = std::move(course->commands);
    loaded_rails_ = std::move(course->rails);
    loaded_cameras_ = std::move(course->cameras);
    try {
        rail_const->buildTemporary(loaded_commands_, loaded_rails_, loaded_cameras_);
    } catch (const std::bad_alloc&) {
        // Within the budget a course fits in a few hundred megabytes; a machine that has
        // less gets the built-in course back rather than a half-built one.
        play_builtin_after_refusal(slot, "there is not enough memory to build it");
        return false;
    }
    ball_init();
    // Stored before the view, whose camera save flushes: the course then reaches the file
    // with it.
    SaveData::savedata_current_course(slot);
    view_change(false);
    return true;
}

void Game::play_builtin_after_refusal(int slot, const std::string& why) {
    rail_const->build(BUILTIN_COURSE);
    ball_init();
    view_change(false);
    refuse_course(slot, why);
}

bool Game::fall_back_to_builtin(eng::Engine& engine, const std::string& why) {
    Game* game = find_in_scenes<Game>(engine, "Script");
    if (!game || !game->rail_const) return false;
    game->play_builtin_after_refusal(SaveData::savedata_current_course(), why);
    return true;
}

void Game::refuse_course(int slot, const std::string& why) {
    const std::string which = slot == CanvasDialogSave::EXPORT_SLOT
                                  ? std::string("The imported course")
                                  : "The course in slot " + std::to_string(slot + 1);
    engine().get<eng::HostBridge>().show_notice(which + " cannot be played (" + why + ").");
}

void Game::import_exec() {
    Consent::course_import(engine(), "Script", "import_callback",
                           Consent::persistent_directory(engine()), CanvasDialogSave::EXPORT_SLOT);
}

void Game::import_callback(const std::string& param) {
    (void)param;
    play_slot(CanvasDialogSave::EXPORT_SLOT);
}

void Game::course_load_initial() {
    rail_const->build(BUILTIN_COURSE);
    ball_init();
    SaveData::savedata_current_course(-1);
    view_change(false);
}

void Game::home() {
    Consent::home(engine());
}

}  // namespace game
