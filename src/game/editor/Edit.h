#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "game/editor/CourseCheck.h"
#include "game/editor/CourseHistory.h"
#include "game/input/GestureRegistration.h"
#include "game/input/InputGesture.h"
#include "game/model/CourseLists.h"

namespace eng {
class Camera;
class Node;
class Rigidbody;
struct Template;
}  // namespace eng

namespace game {

class Constract;
class CanvasEdit;
class CourceData;

// The controller of the editor scene "Edit", on the node "Script" next to the course
// builder. It owns the course under edit (commands, one vertex list per line with points
// relative to the point before, the fixed cameras), the editing state machine and the edit
// camera, and it takes every gesture of the editor.
//
// One class over several files, one concern each (sections below follow them):
//   Edit.cpp          start-up, the course rebuild, the ground cross, the modes
//   Edit_camera.cpp   the edit camera: views, zoom, reset, the limits of edited points
//   Edit_touch.cpp    gestures: tap or drag, picking radii, pan and orbit, the dispatch of
//                     grabs, drags and taps to the rules of each mode
//   Edit_grab.cpp     those rules for the add mode (grab candidates, the drag table)
//   Edit_pieces.cpp   the piece generators: line, curve, loop, splitter, elevator entry
//   Edit_points.cpp   point and elevator editing, with the edit mode's tap, grabs and drags
//   Edit_cameras.cpp  the course cameras and the camera mode's drags
//   Edit_ball.cpp     the test balls
//   Edit_file.cpp     new, load, save, save as, exit, import and export
//   Edit_history.cpp  undo and redo: one step per accepted change, the saved marker
//   Edit_budget.cpp   the course's cost: a change the game could not load is refused
//   Edit_check.cpp    the course check: its run, its panel, the fall and stall markers
//   Edit_keys.cpp     desktop shortcuts: keys, the wheel, right and middle drags, help
//   Edit_recovery.cpp the recovery file: written while there are changes, offered at start
namespace recovery {
struct Recovered;
}

class Edit : public eng::Component, public InputGesture {
  public:
    enum enumEditMode : std::int32_t {
        EM_NONE = 0,
        EM_ADD = 1,
        EM_EDIT = 2,
        EM_CAMERA = 3,
        EM_MAX = 4
    };
    enum enumEditSubMode : std::int32_t {
        ESM_SELECT = 0,
        ESM_EDIT_POINT = 1,
        ESM_EDIT_ELEVATOR = 2,
        ESM_MAX = 3,
    };
    enum enumEditPointType : std::int32_t {
        EPT_POINT = 0,
        EPT_EXIT = 1,
        EPT_ENTER = 2,
        EPT_MAX = 3
    };
    enum enumAddType : std::int32_t {
        AT_LINE = 0,
        AT_CURVE = 1,
        AT_LOOP = 2,
        AT_SPLITTER = 3,
        AT_ENTERELEVATOR = 4,
        AT_MAX = 5,
    };
    enum enumDragMode : std::int32_t { DM_POINT = 0, DM_HANDLE = 1, DM_PREVHANDLE = 2, DM_MAX = 3 };
    enum enumCamDir : std::int32_t {
        CD_XY = 0,
        CD_XZ = 1,
        CD_YZ = 2,
        CD_SIDE = 3,
        CD_ROTATION = 4,
        CD_MAX = 5,
    };
    enum EnumCamMoveType : std::int32_t {
        CMT_HEIGHT = 0,
        CMT_FORWARD = 1,
        CMT_ROTATE = 2,
        CMT_MAX = 3,
    };

    static constexpr std::int32_t rail_cam_max = 5;
    static inline const std::array<const char*, rail_cam_max> rail_cam_button_name = {
        "Toggle_Cam_1", "Toggle_Cam_2", "Toggle_Cam_3", "Toggle_Cam_4", "Toggle_Cam_5"};
    // The editing area, world units; edited points stay inside it.
    static constexpr float editlimit_x_max = 20.0f;
    static constexpr float editlimit_x_min = -20.0f;
    static constexpr float editlimit_y_max = 20.0f;
    static constexpr float editlimit_y_min = 0.0f;
    static constexpr float editlimit_z_max = 10.0f;
    static constexpr float editlimit_z_min = -10.0f;

    // A press released sooner than this (seconds) and nearer than this (pixels) is a tap.
    static constexpr float TAP_TIME = 0.5f;
    static constexpr float TAP_DISTANCE = 16.0f;
    // The orbit's pitch stops this far (degrees) above and below the target.
    static constexpr float ORBIT_PITCH_LIMIT = 80.0f;
    // Zoom offsets the slider can give (world units towards the target).
    static constexpr float ZOOM_MIN = -8.0f;
    static constexpr float ZOOM_MAX = 8.0f;
    // What _screen_distance answers for an object that cannot be picked (pixels).
    static constexpr float PICK_NONE = 9999.0f;

    // ---- Fields, in the order of the editor's data model.
    eng::Material material_line;  // the white ground lines
    eng::Node* MainCam = nullptr;
    eng::Camera* main_cam = nullptr;
    std::int32_t LayerEditObject = 0;
    EnumCamMoveType cam_move_type = CMT_HEIGHT;
    float edit_cam_distance = 10.0f;  // world units from the camera to its target before zoom
    Constract* rail_const = nullptr;
    RailCommandList rail_command;
    RailVertexLists rail_vertex_list;
    RailVertexPtr last_vertex;  // the open end (absolute), null when every line is closed
    RailCameraList rail_cam;
    std::int32_t rail_cam_current = 0;
    enumCamDir edit_cam_dir_type = CD_XY;
    bool edit_cam_reverse_flag = false;
    float edit_cam_offset = 0.0f;  // zoom, world units
    eng::Vec3 edit_cam_dir_vec{0.0f, 0.0f, 1.0f};
    RailVertexPtr edit_cam_target;
    enumEditMode edit_mode = EM_NONE;
    enumEditSubMode edit_sub_mode = ESM_SELECT;
    enumEditPointType edit_point_type = EPT_POINT;
    enumAddType edit_add_type = AT_LINE;
    RailVertexPtr addPoint;
    eng::Vec3 drag_start_point;
    eng::Vec3 add_handle_pos;
    eng::Vec3 prev_handle_pos;
    enumDragMode edit_drag_mode = DM_POINT;
    float edit_handle_min = 0.05f;  // world units
    float edit_add_curve_radius = 1.0f;
    float edit_add_curve_degree = 180.0f;
    float edit_add_curve_bank = 0.0f;
    float edit_add_curve_offset = 0.0f;
    float edit_add_curve_runway_pre = 1.0f;
    float edit_add_curve_runway_post = 1.0f;
    float edit_add_loop_radius = 1.0f;
    float edit_add_loop_offset = 0.3f;
    std::int32_t edit_point_pos_1 = 0;
    std::int32_t edit_point_pos_2 = 0;
    RailVertexPtr edit_point_backup;
    RailCommandPtr editelevator_command_backup;
    eng::Vec3 drag_start;
    eng::Camera* drag_cam = nullptr;  // "Dummy Camera", kept disabled
    eng::Camera* test_cam = nullptr;  // "Test Camera", kept disabled
    bool drag_flag = false;
    bool drag_cam_flag = false;
    eng::Vec3 drag_cam_start;
    eng::Vec3 drag_screen_start;
    float drag_rotation_dig_x = 0.0f;  // degrees
    float drag_rotation_dig_y = 0.0f;  // degrees
    eng::Vec3 tap_pos;
    float tap_time = 0.0f;  // seconds since the editor scene was loaded
    eng::Vec3 drag_delta;
    std::int32_t current_save_slot = -1;
    bool course_edit_flag = false;
    std::string dig_mesg_neversaved = "Course has been changed.\nDo you want to save?";
    std::string dig_mesg_saveas = "Save to";
    std::string dig_mesg_loadfrom = "Load from";

    // Test balls.
    const eng::Template* prefab_ball = nullptr;
    std::optional<std::vector<eng::Node*>> ballobj;  // absent before the first test
    eng::Vec3 ball_elevator_pos;
    eng::Vec3 ball_init_pos;
    bool ball_test_enable = false;
    float fall_check_time = 0.0f;
    RailCameraList camera_param;
    std::int32_t ball_current_index = 0;
    eng::Node* ball = nullptr;
    eng::Rigidbody* cam_chase_rb = nullptr;

    // ---- Start-up, rebuild, modes (Edit.cpp).
    void awake() override;
    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void edit_init();
    void edit_rend();
    void whiteline(eng::Node& parent, const std::vector<eng::Vec3>& list);
    void editmode_click(enumEditMode mode);
    void editmode_change(enumEditMode mode);
    void editmode_button(enumEditMode mode);
    void _editmode_init_add(bool flag);
    // After a new course or a load: any piece in progress dropped with its panel, then the
    // add mode with the camera on the open end, or the edit mode when every line is closed.
    void editmode_for_open_end();
    void home();

    // ---- The edit camera (Edit_camera.cpp).
    void edit_cam_set();
    void view_change(enumCamDir camtype);
    void view_zoom(float offset);
    void view_reset();
    void edit_cam_set_target(const RailVertexPtr& rv);
    static void editlimit(eng::Vec3& pos);
    // The zoom slider shows edit_cam_offset (after a reset, or the camera mode clearing it).
    void zoom_shown();
    // A curve is shaped in the top view, where it reads (from the front it is a flat line);
    // its decide or cancel gives the player's view back (a cancel the very pose).
    void piece_view_from_above();
    void piece_view_back(bool decided);
    // Once the panel of a point, an elevator or a curve has opened: when it covers the
    // edited object (or the piece's preview), the view slides in its own plane so the
    // object shows in the middle of the screen beside the panel.
    void view_keep_clear();

    // ---- Gestures (Edit_touch.cpp).
    std::int32_t Order() const override { return 9999; }
    bool IsGestureProcess(const GestureInfo& info) override;
    void OnGestureDown(const GestureInfo& info) override;
    void OnGestureDrag(const GestureInfo& info) override;
    void OnGestureUp(const GestureInfo& info) override;
    void OnGestureFlick(const GestureInfo& info) override;
    // The world point drag_cam shows at screen point p at the depth of the camera's target.
    eng::Vec3 ScreenToWorld(eng::Vec3 p) const;
    // Screen distance (pixels) from screen_position to the object, and its picking radius
    // in scr_r; PICK_NONE (scr_r untouched) for an object behind or right at the camera.
    float _screen_distance(eng::Vec3 screen_position, eng::Vec3 object_position,
                           float& scr_r) const;
    static float angle360(eng::Vec3 from, eng::Vec3 to, eng::Vec3 right);

    // ---- Rules of the add mode for grabs and drags (Edit_grab.cpp), reached from
    // Edit_touch.cpp only in that mode.
    // EM_ADD touch-down: true when the new piece's point or a knob was grabbed (sets
    // edit_drag_mode and drag_start_point).
    bool add_TouchDown(eng::Vec3 scrn_pos);
    // Drags of what the add mode grabbed; diff is the world movement.
    void add_TouchDrag(eng::Vec3 diff, eng::Vec3 scrn_diff);

    // ---- Piece generators (Edit_pieces.cpp).
    // Each decide answers whether its panel may close: false when the course would cost
    // more than the game loads, so nothing was added and the preview stays to be shaped
    // again (a splitter, which has nothing to shape, is cancelled instead).
    void onAddButton();
    void onAddDelete();
    void onAddLine();
    void onAddCurve();
    void onAddLoop();
    void onAddSplitter();
    void onAddEnterElevator();
    RailVertexPtr edit_target() const { return addPoint; }
    void edit_target(const RailVertexPtr& value);
    bool edit_decide();
    void edit_cancel();
    void curve_update();
    bool curve_decide();
    void curve_cancel();
    void loop_update();
    bool loop_decide();
    void loop_cancel();
    bool splitter_decide();
    void splitter_cancel();
    bool enterelevator_decide();
    void enterelevator_cancel();
    float Edit_add_curve_radius() const { return edit_add_curve_radius; }
    void Edit_add_curve_radius(float value);
    float Edit_add_curve_degree() const { return edit_add_curve_degree; }
    void Edit_add_curve_degree(float value);
    float Edit_add_curve_bank() const { return edit_add_curve_bank; }
    void Edit_add_curve_bank(float value);
    float Edit_add_curve_offset() const { return edit_add_curve_offset; }
    void Edit_add_curve_offset(float value);
    float Edit_add_curve_runway_pre() const { return edit_add_curve_runway_pre; }
    void Edit_add_curve_runway_pre(float value);
    float Edit_add_curve_runway_post() const { return edit_add_curve_runway_post; }
    void Edit_add_curve_runway_post(float value);
    float Edit_add_loop_radius() const { return edit_add_loop_radius; }
    void Edit_add_loop_radius(float value);
    float Edit_add_loop_offset() const { return edit_add_loop_offset; }
    void Edit_add_loop_offset(float value);

    // ---- Point and elevator editing (Edit_points.cpp).
    // The edit mode's gestures, reached from Edit_touch.cpp only in that mode.
    // Touch-down, every sub-mode: true when the edited point or elevator or one of its
    // knobs was grabbed (sets edit_drag_mode and drag_start_point).
    bool editpoint_TouchDown(eng::Vec3 scrn_pos);
    // Drags of what was grabbed; diff is the world movement.
    void editpoint_TouchDrag(eng::Vec3 diff, eng::Vec3 scrn_diff);
    // A tap in ESM_SELECT: selects an elevator, else the nearest point.
    void editselect_onTap(eng::Vec3 scrn_pos);
    // An open point or elevator editor is cancelled and its panel closed: the mode is
    // about to change (a mode toggle, a course load) under it.
    void editpoint_leave();
    void editpoint_update();
    // Both decides answer false when the change would take the course over its cost
    // budget: nothing is written and the editor stays open to move the point back.
    bool editpoint_decide();
    void editpoint_cancel();
    RailVertexPtr editpoint_target() const { return addPoint; }
    void editpoint_target(const RailVertexPtr& value);
    void editelevator_update();
    bool editelevator_decide();
    void editelevator_cancel();

    // ---- Course cameras (Edit_cameras.cpp).
    // The first camera the five toggles show: 0, unless a course file brought more than
    // rail_cam_max cameras; then the toggles show a window of them around the selection.
    std::int32_t rail_cam_first = 0;
    std::int32_t rail_cam_count() const { return static_cast<std::int32_t>(rail_cam.size()); }
    void editcam_set(int pos);
    void editcam_click(int pos);
    void editcam_add();
    void editcam_del();
    void editcam_movetype_click(EnumCamMoveType mode);
    // EM_CAMERA touch-down (always grabs) and drag (sx, sy in scrn_diff, degrees).
    void editcam_TouchDown();
    void editcam_TouchDrag(eng::Vec3 scrn_diff);

    // ---- Test balls (Edit_ball.cpp).
    void ball_test(bool enable);
    void ball_init();
    void ball_reborn(eng::Node& obj);
    void ball_fall_check();

    // ---- Course files (Edit_file.cpp).
    void course_new();
    void course_new_save();
    void course_new_saveas(int slot);
    void course_load();
    void course_load_save();
    void course_load_save_slot(int slot);
    void course_load_select();
    void course_load_slot(int slot);
    void course_save();
    void course_saveas();
    void course_saveas_slot(int slot);
    void course_exit();
    void course_exit_save();
    void course_exit_save_slot(int slot);
    void course_exit_exit();
    void dialog_result_cancel();
    void import_exec();
    void import_callback(const std::string& param);
    bool save_isneed() const { return course_edit_flag; }
    bool _save(int slot);
    // The slot shown last, reloaded right after edit_init at start-up.
    void course_load_startup();

    // ---- The course's cost (Edit_budget.cpp).
    // "" when the course under edit is one every way in would load (course_cost_check),
    // else the limit it breaks.
    std::string course_over_budget() const;
    // Runs `change` on the course lists, then checks the cost. Over the budget the lists
    // are put back exactly as they were, the player is told which limit and what to do
    // (`next`), and false is answered.
    bool change_within_budget(const std::function<void()>& change, const char* next);
    // The message box for a change refused over the budget `why`.
    void budget_refused(const std::string& why, const char* next);

    // ---- Undo and redo (Edit_history.cpp).
    // After every accepted change (edit_rend calls it, and the end of a course-camera drag):
    // one undo step when the course data differ from the last step. The first call of an
    // editor starts its history.
    void commit_change();
    // A fresh history from the course as it stands (a load); it counts as saved unless
    // `saved` is false (a restored course, which its slot does not hold).
    void history_reset(bool saved = true);
    // The course as it stands is what its slot holds now.
    void history_saved();

    // ---- The recovery file (Edit_recovery.cpp).
    // A history step, an undo, a redo or a fresh history: the course is to be written again.
    void recovery_note();
    // Once a frame: the start's question, then the writes (at most one a second, away from
    // the frame) while the changed mark is on, and the removal once it is off.
    void recovery_update();
    // A clean way out (Exit to play): the file goes.
    void recovery_leave();
    // The start's question answered: the course comes back as it was, marked changed, with
    // its slot and name; or the file goes and the stored course stays as loaded.
    void recovery_restore(recovery::Recovered& r);
    void recovery_decline();
    // Undo and redo wait while something is half done: a drag, a point or elevator edit, a
    // piece being added, or any panel, menu or dialog open over the editor.
    bool undo_allowed() const;
    bool can_undo() const;
    bool can_redo() const;
    void edit_undo();  // "Button_Undo"
    void edit_redo();  // "Button_Redo"

    // ---- The course check (Edit_check.cpp).
    void course_check();        // "Button_Check": runs the course, shows the panel
    void course_check_close();  // "Button_Check_Close": hides the panel
    const CourseCheck& check() const { return check_; }
    CourseCheck& check() { return check_; }
    const eng::Template* prefab_check_fall = nullptr;   // where balls left the course
    const eng::Template* prefab_check_stall = nullptr;  // where a ball stalled longest

    // ---- Desktop shortcuts (Edit_keys.cpp).
    void help_toggle();  // "Button_Help", F1; "Button_Help_Close"
    // Escape on the desktop: presses the cancel or close button of the topmost menu,
    // panel or dialog; true when there was one.
    bool close_topmost();

  private:
    // Edit_touch.cpp.
    bool edit_TouchDown(eng::Vec3 scrn_pos);
    void edit_TouchDrag(eng::Vec3 diff, eng::Vec3 scrn_diff);
    void edit_TouchUp();
    void edit_onTap(eng::Vec3 scrn_pos);
    // The orbit of CD_ROTATION: yaw and pitch (degrees) around the target.
    void orbit_to(float pitch, float yaw);
    // An orbit drag (left in CD_ROTATION, right on the desktop) starts from where the camera
    // is, then follows the screen movement (degrees, as edit_TouchDrag takes it).
    void orbit_begin();
    void orbit_drag(eng::Vec3 scrn_diff);

    // Edit_pieces.cpp.
    void edit_paramDialog_open();
    void edit_lastvertex(RailVertexList& vertex, eng::Vec3 bezier_f);
    // Stores `length` as the handle of the exit that starts `line`, in its command.
    void exit_handle_store(int line, float length);
    // The current line's own vertices; none without an open end.
    RailVertexList* current_line_vertices();
    // What every decide does once the course data changed: rebuild, the camera to the new
    // open end, then the piece's cancel clears the preview.
    void piece_decided(void (Edit::*cancel)());
    // What every cancel does: the preview goes, the arrow shows the open end again.
    void piece_cancelled();
    // A curve or loop preview rewrites the open end's handle (the arrow and a decide see the
    // piece's). Each one starts from the open end as it stood when the panel opened, so the
    // same slider values always give the same piece, and a cancel puts the end back exactly.
    void piece_start_keep();
    void piece_start_restore();
    RailVertexPtr piece_start_;
    // Drops a piece being chosen or shaped, through its panel's Cancel: a mode change must
    // not leave a panel behind whose preview is gone.
    void piece_leave();
    // A curve's or loop's recorded vertices, made relative, onto the current line; false
    // (the course and the recording untouched) when the course would be over its budget.
    bool append_recorded(RailVertexList& recorded);
    // A splitter may go at the open end: the line has a vertex of its own and is the
    // course's last line.
    bool splitter_fits();

    // Edit_points.cpp.
    void onEditPoint(int i, int k);
    void onEditElevator();
    // The course's own list of points of built line i, when its point k (k >= 1) is stored
    // there; none when the built line and the list do not match.
    RailVertexList* stored_line_of_point(int i, int k);
    // The turn (degrees) the course holds for the elevator command `index`; 0 for none.
    float current_elevator_turn(int index) const;
    // The point editor's change into the course's lists (`line` holds the point; none for
    // an exit, whose handle goes into its command).
    void editpoint_write(RailVertexList* line);

    // Edit_cameras.cpp.
    void _editmode_init_camera(bool flag);
    void _editmode_init_camera_del();
    // Places the toggles' window (rail_cam_first) around the selected camera.
    void editcam_window();
    // The toggle that shows camera pos, or none when it is outside the window.
    eng::Node* editcam_toggle(int pos) const;

    // Edit_file.cpp.
    // A command that could lose changes: `go_on` at once when there are none, else the
    // "save changes?" message box (Yes: `save_first`, No: `go_on`, Cancel: nothing).
    void unless_changed(void (Edit::*go_on)(), void (Edit::*save_first)());
    // Yes of that box: into the course's own user slot, then `go_on`; without one the
    // chooser asks for a user slot first and answers `chosen`.
    void save_then(void (Edit::*go_on)(), void (Edit::*chosen)(int));
    // That answer: nothing when cancelled, else the save and, when it was written, `go_on`.
    void save_into_then(int slot, void (Edit::*go_on)());
    // The slot chooser in save mode, its answer to `then`.
    void choose_slot_to_save(void (Edit::*then)(int), bool export_flag);
    // Loads slot `slot` into the editor (course_load_slot, import_callback).
    void load_into_editor(int slot);
    // While a chooser's answer is saved: the slot and the name it had before the chooser
    // stored a new one.
    std::optional<std::pair<int, std::string>> name_before_save_;

    // Edit_history.cpp.
    CourseSnapshot course_snapshot() const;
    void apply_snapshot(CourseSnapshot& s);
    void history_buttons();

    // Edit_check.cpp.
    // Every frame: new figures into the panel and the markers.
    void check_update();
    // A change of the course: a run stops, its figures and markers go.
    void check_forget();
    void check_markers(const SimulationReport& report);

    // Edit_keys.cpp.
    // Every frame, on the desktop only.
    void desktop_input();
    void desktop_wheel(float steps);
    void desktop_mouse_drags();
    // Presses the editor panel's control of that name as a click would: nothing when it is
    // hidden or switched off.
    bool press(const char* control);

    // Edit.cpp.
    eng::Node& scene_node(const char* name) const;
    CanvasEdit* canvas_edit() const;
    // No panel, menu or dialog is open: each is a scene of its own over the editor's.
    bool editor_alone() const;

    GestureRegistration gestures_;

    // Edit_camera.cpp.
    struct PieceView {
        enumCamDir dir;
        bool reverse;
        RailVertexPtr target;
        eng::Vec3 position;
        eng::Quat rotation;
    };
    std::optional<PieceView> piece_view_;
    bool view_clear_pending_ = false;

    // Edit_recovery.cpp.
    void recovery_offer();
    void recovery_post_removal();
    // Unread until the start has looked for a file (and Asked while its question is open);
    // Armed from then on; Off once the editor has been left cleanly.
    enum class RecoveryState { Unread, Asked, Armed, Off };
    RecoveryState recovery_state_ = RecoveryState::Unread;
    bool recovery_due_ = false;           // a change not written yet
    bool recovery_on_disk_ = false;       // a write was posted since the last removal
    double recovery_written_at_ = 0.0;    // real seconds
    std::shared_ptr<bool> recovery_job_;  // true while the last write is queued or running

    CourseHistory history_;
    bool history_started_ = false;
    // Undo and redo as their buttons show them; none until both buttons took a state.
    std::optional<std::pair<bool, bool>> history_shown_;
    bool restoring_ = false;  // an undo or redo rebuilds; that is no new step
    CourseCheck check_;
    std::uint64_t check_shown_ = 0;  // the check's generation the panel shows
    double check_refreshed_ = -1.0;  // when the panel last took new figures (real seconds)
    // Right-drag orbit and middle-drag pan (button 1 or 2; -1 when none is held).
    int mouse_drag_button_ = -1;
    eng::Vec3 mouse_drag_start_;  // the screen point for an orbit, the world point for a pan
    eng::Vec3 mouse_drag_cam_start_;
};

}  // namespace game
