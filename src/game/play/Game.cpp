/*
 * Runs the play scene from its first frame: start puts a course in place, drops the balls and sets
 * the view, and update then drives each frame. A frame first returns fallen balls, then moves the
 * camera, then handles the back button or writes the speed. The ball list, the current ball and
 * its body are shared with the camera code, and ball_init replaces all three together.
 */
#include "game/play/Game.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/construct/Constract.h"
#include "game/model/SaveData.h"
#include "game/play/CanvasMenu.h"
#include "game/play/CanvasScript.h"
#include "game/play/PlaySearch.h"
#include "game/play/ball_cycle.h"
#include "game/ui/CanvasDialogSave.h"

namespace game {

void Game::awake() {
    // The host's answer to course_import arrives as a message to this node.
    on_message("import_callback", [this](const std::string& param) { import_callback(param); });
}

void Game::start() {
    if (eng::Node* dummy = engine().scenes().find("Dummy Camera")) {
        drag_cam = dummy->get_component<eng::Camera>();
        if (drag_cam) drag_cam->set_enabled(false);
    }
    int type = 0;
    SaveData::cam_load(type, camera_index);
    // A stored type that is no view (a hand-edited settings file) starts in the fixed view.
    cam_type = type >= CT_FAR && type < CT_MAX ? static_cast<enumCamType>(type) : CT_FAR;
    MainCam = engine().scenes().find("Main Camera");
    rail_const = node().get_component<Constract>();

    // Built before any stored slot is tried, so a slot that play_slot refuses leaves a playable
    // course in place.
    rail_const->build(BUILTIN_COURSE);
    const int slot = SaveData::savedata_current_course();
    if (slot >= 0) {
        if (slot == CanvasDialogSave::EXPORT_SLOT) {
            // course_load_slot would start a new host import for this slot; calling the callback
            // directly plays what the slot holds already.
            import_callback("");
        } else {
            course_load_slot(slot);
        }
    }
    // Needed when no slot was played; after a successful play_slot the balls are simply dropped a
    // second time.
    ball_init();
    view_change(false);
}

void Game::take_course_points() {
    const BallStart s = ball_start_of(*rail_const);
    ball_elevator_pos = s.ball_elevator_pos;
    ball_init_pos = s.ball_init_pos;
    camera_param = rail_const->get_camera_list();
}

void Game::ball_init() {
    take_course_points();
    eng::Node* balls = engine().scenes().find("Balls");
    if (!balls) throw std::runtime_error("Not found objname:Balls");
    if (!prefab_ball) throw std::runtime_error("Game: no ball template set");
    ballobj = ball_drop(*rail_const, *balls, *prefab_ball, {ball_elevator_pos, ball_init_pos},
                        SaveData::savedata_ball_count());
    if (!SaveData::savedata_check_sound()) ball_sound(ballobj, false);
    ball_current_index = 0;
    // ball_drop returns at least one ball, so front() has an element; the chase body must follow
    // the new ball too.
    ball = ballobj.front();
    cam_chase_rb = ball->get_component<eng::Rigidbody>();
}

void Game::ball_reborn(eng::Node& obj) {
    take_course_points();
    ball_put_back(obj, *rail_const, {ball_elevator_pos, ball_init_pos});
}

void Game::ball_fall_check() {
    for (size_t i : game::ball_fall_check(ballobj, fall_check_time, engine().time().delta_time())) {
        ball_reborn(*ballobj[i]);
    }
}

void Game::ball_change() {
    if (ballobj.empty()) return;
    // Wraps to the first ball: with three balls, index 2 is followed by 0.
    ball_current_index = (ball_current_index + 1) % static_cast<std::int32_t>(ballobj.size());
    ball = ballobj[static_cast<size_t>(ball_current_index)];
    cam_chase_rb = ball->get_component<eng::Rigidbody>();
}

// The read-out switch is re-read here, while ball_init reads the stored ball count and sound
// setting.
void Game::Restart() {
    if (auto* hud = find_in_scenes<CanvasScript>(engine(), "Canvas")) hud->dbgprint_init();
    ball_init();
}

void Game::update() {
    ball_fall_check();
    if (cam_type == CT_FAR && drag_flag) {
        drag_rotate();
    } else if (cam_type == CT_CHASE) {
        chase();
    } else if (cam_type == CT_SIDE) {
        chase_side();
    }

    const auto& input = engine().get<eng::Input>();
    if (engine().platform() == eng::Platform::Android && input.back_pressed()) {
        // A time scale of 0 means play is paused, so the back button then closes the menu instead
        // of leaving the game.
        if (engine().time().time_scale() != 0.0f) {
            home();
        } else {
            close_menu();
        }
    } else {
        put_speed();
    }
}

void Game::close_menu() {
    // Paused by the load dialog alone there is no menu; the dialog answers for itself.
    if (auto* menu = find_in_scenes<CanvasMenu>(engine(), "Canvas_Menu")) menu->Close();
}

void Game::on_enable() {
    gestures_.enable(*this, node());
}

void Game::on_disable() {
    gestures_.disable(*this);
}

void Game::on_destroy() {
    gestures_.destroy(*this);
}

}  // namespace game
