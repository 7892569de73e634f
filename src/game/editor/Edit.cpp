/*
 * Brings the editor scene up, rebuilds the course after a change and switches between the add,
 * edit and camera modes. Start-up checks the scene, builds a one-elevator course through edit_init
 * and then loads the startup course over it. edit_rend is the centre: it builds from the command,
 * vertex and camera lists and renews last_vertex, the open end. That pointer then decides the
 * mode, since adding needs an open end, so it must be fresh before a mode is chosen.
 */
#include "game/editor/Edit.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/construct/Constract.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/CanvasEditMenu.h"
#include "game/play/PlaySearch.h"
#include "game/startup/Consent.h"

namespace game {

using eng::Vec3;

namespace {
// Every node the editor reaches by name. A scene without one of them is refused at start.
constexpr const char* kSceneNodes[] = {
    "Main Camera", "Dummy Camera", "Test Camera",   "Capture Camera", "BG",
    "Canvas",      "Course",       "CourseEditing", "Balls"};

// Gives null when the node has no camera, which start turns into a refusal.
eng::Camera* disabled_camera(eng::Node& n) {
    auto* cam = n.get_component<eng::Camera>();
    if (cam) cam->set_enabled(false);
    return cam;
}
}  // namespace

void Edit::awake() {
    // The host's answer to course_import arrives as a message to this node.
    on_message("import_callback", [this](const std::string& param) { import_callback(param); });
}

// Throws instead of returning null, so callers can use the reference unchecked; canvas_edit is the
// lenient counterpart, whose callers test for null.
eng::Node& Edit::scene_node(const char* name) const {
    eng::Node* n = engine().scenes().find(name);
    if (!n) throw std::runtime_error(std::string("Edit: the scene has no node \"") + name + "\"");
    return *n;
}

CanvasEdit* Edit::canvas_edit() const {
    eng::Node* canvas = engine().scenes().find("Canvas");
    return canvas ? canvas->get_component<CanvasEdit>() : nullptr;
}

// Scenes are compared by name, so a single loaded scene not called "Edit" makes this false.
bool Edit::editor_alone() const {
    const auto& scenes = engine().scenes().loaded();
    return std::all_of(scenes.begin(), scenes.end(),
                       [](const auto& s) { return s->name() == "Edit"; });
}

void Edit::start() {
    rail_const = node().get_component<Constract>();
    try {
        if (!rail_const) throw std::runtime_error("Edit: no Constract on \"Script\"");
        // The results are dropped: this pass only makes a missing node fail before anything in the
        // scene is changed.
        for (const char* name : kSceneNodes) scene_node(name);
        main_cam = scene_node("Main Camera").get_component<eng::Camera>();
        if (!main_cam) throw std::runtime_error("Edit: \"Main Camera\" has no camera");
        drag_cam = disabled_camera(scene_node("Dummy Camera"));
        test_cam = disabled_camera(scene_node("Test Camera"));
        if (!drag_cam || !test_cam) throw std::runtime_error("Edit: a scratch camera is missing");
    } catch (...) {
        // Half an editor would fail later in every handler; this one stops here, loudly.
        set_enabled(false);
        throw;
    }
    MainCam = &main_cam->node();
    // Needed before the ground lines below, as whiteline puts its nodes on this layer.
    LayerEditObject = eng::layer_from_name("EDIT");

    eng::Node& bg = scene_node("BG");
    // The two lines cross at the origin and span the editing area: x from -20 to 20, z from -10 to
    // 10.
    whiteline(bg, {{-20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}});
    whiteline(bg, {{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 10.0f}});

    // Leaves a complete course in place first, so the editor has something to work on whatever the
    // load after it finds.
    edit_init();
    course_load_startup();
}

void Edit::update() {
    ball_fall_check();
    desktop_input();
    // Whether undo may run also depends on drags and open panels, which change without a
    // history step, so the buttons follow every frame.
    history_buttons();
    check_update();
    recovery_update();
    view_keep_clear();
    const auto& input = engine().get<eng::Input>();
    // Only Android's back button goes further; on other platforms the frame's work ends here.
    if (engine().platform() != eng::Platform::Android || !input.back_pressed()) return;
    // Back leaves the file menu first, as it leaves the play menu.
    if (auto* menu = find_in_scenes<CanvasEditMenu>(engine(), "Canvas_EditMenu")) {
        menu->Close();
        return;
    }
    home();
}

void Edit::on_enable() {
    gestures_.enable(*this, node());
}

void Edit::on_disable() {
    gestures_.disable(*this);
}

void Edit::on_destroy() {
    gestures_.destroy(*this);
}

void Edit::home() {
    Consent::home(engine());
}

// The lists are emptied and given their starting camera and elevator before edit_rend, because the
// build reads all three. The mode comes last, since it depends on the last_vertex that build
// returns.
void Edit::edit_init() {
    cam_move_type = CMT_FORWARD;
    edit_cam_dir_type = CD_XY;
    rail_command = {};
    rail_vertex_list = {};
    rail_cam = {};
    rail_cam.push_back(std::make_shared<RailCamera>());
    course_edit_flag = false;
    current_save_slot = -1;
    rail_command.push_back(RailCommand::CreateElevator({5.0f, 0.0f, -3.0f}, 180.0f, 0.05f));
    edit_rend();
    editmode_for_open_end();
}

void Edit::editmode_for_open_end() {
    // A piece chosen or shaped on the course before is no piece of this one.
    piece_leave();
    if (last_vertex) {
        editmode_change(EM_ADD);
        editmode_button(EM_ADD);
        // The target is set before edit_cam_set so that the camera is placed for the new open end,
        // not the previous target.
        edit_cam_set_target(last_vertex);
        edit_cam_set();
    } else {
        editmode_change(EM_EDIT);
        editmode_button(EM_EDIT);
    }
}

// Call this after the course lists change. The order matters: the build renews last_vertex, which
// the arrow needs, and the commit comes last so that it sees the lists with any lines added here.
void Edit::edit_rend() {
    last_vertex = rail_const->buildTemporary(rail_command, rail_vertex_list, rail_cam);
    while (rail_const->rail_current_line >= static_cast<int>(rail_vertex_list.size())) {
        rail_vertex_list.emplace_back();
    }
    rail_const->DrawArrow(last_vertex);
    ball_test(ball_test_enable);
    commit_change();
}

void Edit::whiteline(eng::Node& parent, const std::vector<Vec3>& list) {
    eng::Node& line_node = parent.create_child("Line");
    line_node.set_layer(LayerEditObject);
    auto& line = line_node.add_component<eng::LineRenderer>();
    line.set_positions(list);
    line.set_width(0.05f);
    line.set_colours(eng::Color::white(), eng::Color::white());
}

void Edit::editmode_click(enumEditMode mode) {
    // With every line closed there is nothing to add to, so the request becomes edit mode and the
    // panel is told as well, keeping button and mode in step.
    if (mode == EM_ADD && !last_vertex) {
        editmode_button(EM_EDIT);
        mode = EM_EDIT;
    }
    piece_leave();
    editmode_change(mode);
}

void Edit::editmode_change(enumEditMode mode) {
    // Comes before edit_mode is overwritten, so an open point or elevator editor is closed while
    // its own mode still holds.
    editpoint_leave();
    edit_mode = mode;
    switch (mode) {
        case EM_ADD:
            rail_const->EditClear();
            rail_const->DrawArrow(last_vertex);
            _editmode_init_add(true);
            _editmode_init_camera(false);
            break;
        case EM_EDIT:
            // Entering edit mode starts from selection, even if a point or elevator was being
            // edited when it was last left.
            edit_sub_mode = ESM_SELECT;
            rail_const->EditClear();
            rail_const->DrawEditingSphere();
            rail_const->DrawEditingSphereElevator();
            _editmode_init_add(false);
            _editmode_init_camera(false);
            break;
        case EM_CAMERA:
            rail_const->EditClear();
            _editmode_init_add(false);
            _editmode_init_camera(true);
            // Cleared before zoom_shown, which sets the slider from this value.
            edit_cam_offset = 0.0f;
            zoom_shown();
            break;
        // EM_NONE and EM_MAX are stored as the mode but change no drawing or buttons.
        default:
            break;
    }
}

// Updates the panel only; edit_mode is changed by editmode_change, so callers that switch modes
// themselves call both.
void Edit::editmode_button(enumEditMode mode) {
    if (CanvasEdit* canvas = canvas_edit()) canvas->editmode_set(mode);
}

void Edit::_editmode_init_add(bool flag) {
    CanvasEdit::SetActive("Button_add_menu", flag);
    CanvasEdit::SetActive("Button_add_delete", flag);
}

}  // namespace game
