#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "game/input/GestureRegistration.h"
#include "game/input/InputGesture.h"
#include "game/model/CourseLists.h"

namespace eng {
class Engine;
class Camera;
class Node;
class Rigidbody;
struct Template;
}  // namespace eng

namespace game {

class Constract;
class CourceData;

// The controller of the play scene "Main", on the node "Script" next to the course builder.
// It builds the built-in course or the one played last, drops the balls into the elevator
// and puts fallen ones back, runs the camera views and the drag on a fixed camera, and
// loads other courses from the save slots or the host's import.
class Game : public eng::Component, public InputGesture {
  public:
    enum enumCamType { CT_FAR = 0, CT_CHASE = 1, CT_SIDE = 2, CT_MAX = 3 };

    static constexpr const char* BUILTIN_COURSE = "map4";
    static constexpr float DRAG_LIMIT = 90.0f;
    static constexpr float TAP_TIME = 0.5f;
    static constexpr float TAP_DISTANCE = 16.0f;

    const eng::Template* prefab_ball = nullptr;
    Constract* rail_const = nullptr;
    eng::Node* MainCam = nullptr;
    enumCamType cam_type = CT_FAR;
    std::vector<eng::Node*> ballobj;
    eng::Vec3 ball_elevator_pos;
    eng::Vec3 ball_init_pos;
    std::int32_t ball_current_index = 0;
    float max_speed = 0.0f;
    float fall_check_time = 0.0f;
    eng::Node* ball = nullptr;
    eng::Rigidbody* cam_chase_rb = nullptr;
    RailCameraList camera_param;
    std::int32_t camera_index = 0;
    eng::Vec3 camera_offset;
    bool ui_visible = true;
    eng::Vec3 drag_start;
    eng::Camera* drag_cam = nullptr;
    bool drag_flag = false;
    eng::Vec3 tap_pos;
    float tap_time = 0.0f;
    eng::Vec3 drag_delta;
    std::string dig_mesg_loadfrom = "Load from";

    // Play loop (Game.cpp).
    void Restart();
    void ball_change();
    void ball_init();
    void ball_reborn(eng::Node& obj);
    void ball_fall_check();

    // Courses (Game_course.cpp).
    void course_load();
    void course_load_initial();
    void course_load_slot(int slot);
    void import_exec();
    void import_callback(const std::string& param);
    void home();

    // Cameras (Game_camera.cpp).
    void view_change(bool needIncrement);
    void chase();
    void chase_side();
    void put_speed();
    // Turns the fixed camera by the committed offset plus the drag in progress.
    void drag_rotate();

    // Gestures (Game_gesture.cpp).
    std::int32_t Order() const override { return 9999; }
    bool IsGestureProcess(const GestureInfo& info) override;
    void OnGestureDown(const GestureInfo& info) override;
    void OnGestureUp(const GestureInfo& info) override;
    void OnGestureDrag(const GestureInfo& info) override;
    void OnGestureFlick(const GestureInfo& info) override;
    void onTap();
    // Drag offsets turn a fixed camera by at most this much each way.
    static float clamp_drag(float degrees) { return std::clamp(degrees, -DRAG_LIMIT, DRAG_LIMIT); }
    // Pixels to drag units: 100 units are the screen's height.
    eng::Vec3 ScreenToWorld(eng::Vec3 delta) const;

    void awake() override;
    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    void take_course_points();
    // Loads, checks and builds a slot's course; false (the player told why) when it is
    // missing, unreadable, over budget or too large for memory, the course played before
    // staying.
    bool play_slot(int slot);

  public:
    // The play scene's controller, if one runs, goes back to the built-in course and tells
    // the player why the course it played was dropped; false without one. For a course that
    // turned out too large after it was built (memory ran out in a later frame).
    static bool fall_back_to_builtin(eng::Engine& engine, const std::string& why);

  private:
    void refuse_course(int slot, const std::string& why);
    void play_builtin_after_refusal(int slot, const std::string& why);
    void close_menu();

    // The lists of a course loaded from a slot: the builder keeps references to them, so
    // they live here as long as that course is played.
    RailCommandList loaded_commands_;
    RailVertexLists loaded_rails_;
    RailCameraList loaded_cameras_;
    GestureRegistration gestures_;
};

}  // namespace game
