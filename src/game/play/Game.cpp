#include "game/play/Game.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/construct/Constract.h"
#include "game/model/SaveData.h"
#include "game/play/CanvasMenu.h"
#include "game/play/CanvasScript.h"
#include "game/play/PlaySearch.h"
#include "game/play/elevator.h"
#include "game/ui/CanvasDialogSave.h"

namespace game {

using eng::Vec3;

namespace {
// A course without elevator is told by a zero elevator point.
bool is_no_elevator(Vec3 p) {
    return eng::approx_equal(p, Vec3::zero());
}

float stack_top() {
    return Game::BALL_STACK_BASE + Game::BALL_STACK_FACTOR * elevator::ELEVATOR_WIDTH;
}
}  // namespace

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

    rail_const->build(BUILTIN_COURSE);
    const int slot = SaveData::savedata_current_course();
    if (slot >= 0) {
        if (slot == CanvasDialogSave::EXPORT_SLOT) {
            import_callback("");
        } else {
            course_load_slot(slot);
        }
    }
    ball_init();
    view_change(false);
}

void Game::take_course_points() {
    // The builder keeps the point of the last elevator it ever built, so after a course
    // with an elevator, one without would still have balls dropped into a shaft that is
    // gone; a course without elevators reads as one.
    ball_elevator_pos =
        rail_const->elevator_list.empty() ? Vec3::zero() : rail_const->elevator_ball_point();
    ball_init_pos = rail_const->ball_restart_point();
    camera_param = rail_const->get_camera_list();
}

void Game::ball_init() {
    take_course_points();
    eng::Node* balls = engine().scenes().find("Balls");
    if (!balls) throw std::runtime_error("Not found objname:Balls");
    if (!prefab_ball) throw std::runtime_error("Game: no ball template set");
    // Detaching empties "Balls" now; the old balls go at the end of the frame.
    balls->detach_children();
    ballobj.clear();
    rail_const->elevator_reset();

    auto drop = [&](Vec3 at) {
        eng::Node& b = eng::instantiate(*prefab_ball, at, eng::Quat::identity(), *balls);
        if (auto* rb = b.get_component<eng::Rigidbody>()) rb->set_use_gravity(true);
        ballobj.push_back(&b);
    };
    if (is_no_elevator(ball_elevator_pos)) {
        drop(ball_init_pos);
    } else {
        const int n = SaveData::savedata_ball_count();
        for (int i = 0; i < n; ++i) {
            drop({ball_elevator_pos.x,
                  stack_top() - static_cast<float>(i) * elevator::ELEVATOR_WIDTH,
                  ball_elevator_pos.z});
        }
    }
    if (!SaveData::savedata_check_sound()) {
        for (eng::Node* b : ballobj) {
            std::vector<eng::AudioSource*> sources;
            b->get_components_in_children(sources);
            for (auto* s : sources) s->set_enabled(false);
        }
    }
    ball_current_index = 0;
    ball = ballobj.front();
    cam_chase_rb = ball->get_component<eng::Rigidbody>();
}

void Game::ball_reborn(eng::Node& obj) {
    take_course_points();
    if (is_no_elevator(ball_elevator_pos)) {
        obj.set_position_and_rotation(ball_init_pos, eng::Quat::identity());
    } else {
        obj.set_position({ball_elevator_pos.x, rail_const->elevator_offset_get() + stack_top(),
                          ball_elevator_pos.z});
    }
}

void Game::ball_fall_check() {
    if (ballobj.empty()) return;
    if (fall_check_time < FALL_CHECK_DELAY) {
        fall_check_time += engine().time().delta_time();
        return;
    }
    for (eng::Node* b : ballobj) {
        if (b->position().y < FALL_LINE) {
            ball_reborn(*b);
            fall_check_time = 0.0f;
        }
    }
}

void Game::ball_change() {
    if (ballobj.empty()) return;
    ball_current_index = (ball_current_index + 1) % static_cast<std::int32_t>(ballobj.size());
    ball = ballobj[static_cast<size_t>(ball_current_index)];
    cam_chase_rb = ball->get_component<eng::Rigidbody>();
}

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
