#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "game/model/CourseLists.h"
#include "game/model/ExitInfo.h"

namespace eng {
class Node;
struct Template;
}  // namespace eng

namespace game {

namespace pieces {
struct Piece;
}

// The course builder. It turns a course description (commands, rails as point offsets,
// course cameras) into the course under the node "Course": elevators and splitters, and
// for every rail two swept tubes with their physical rail pieces.
//
// Exits are where rails begin: an elevator has one (its top), a splitter two. They are
// numbered in command order and rail i leaves exit i.
//
// The working lists are pointers: after `buildTemporary` they are the caller's own lists
// (the editor's, a loaded save file's), which the builder reads and never copies; the
// caller keeps them alive and in place as long as the builder may assemble from them.
// `build` and `initTemporary` point them back at lists the builder owns.
class Constract : public eng::Component {
  public:
    using ExitInfo = game::ExitInfo;

    static constexpr float RAIL_WIDTH = game::RAIL_WIDTH;
    static constexpr int mesh_circle_div = 10;  // segments around a tube's ring
    // The knob of the open end's forward handle (the one before the new point); every other
    // knob keeps the name of its template, "add_handle".
    static constexpr const char* kPrevHandleName = "prev_handle";

    // Scene templates and materials, set up by the scene.
    const eng::Template* parts = nullptr;  // one physical rail piece
    const eng::Template* switcher2 = nullptr;
    const eng::Template* prefab_elevator = nullptr;
    const eng::Template* prefab_dbgline = nullptr;
    const eng::Template* prefab_mesh_rail = nullptr;  // holder of one tube mesh
    eng::Material rail_material;
    eng::Material rail_material_red;
    const eng::Template* prefab_handleline = nullptr;
    const eng::Template* prefab_add_point = nullptr;
    const eng::Template* prefab_add_handle = nullptr;
    const eng::Template* prefab_add_prevpoint = nullptr;
    // The marker of an elevator in the edit mode; the fixed-point marker when unset.
    const eng::Template* prefab_edit_elevator = nullptr;

    eng::Vec3 ball_elevator_pos;      // where a ball rides the elevator built last
    eng::Vec3 ball_init_pos;          // ball start of the assembled course
    int LayerEditObject = 0;          // the layer "EDIT"
    eng::Vec3 elevator_enter_pos;     // top exit of the elevator built last; entries share x, z
    eng::Vec3 elevator_enter_bezier;  // its exit handle, pointing out of the shaft

    // Working lists (see above).
    RailCommandList* temp_rail_command = &own_rail_command_;
    RailVertexLists* temp_rail_vertex_list = &own_rail_vertex_list_;

    // Assembled course, one entry per exit in exit order; points absolute.
    RailVertexList start_point;
    RailVertexLists vertex_list;
    std::vector<std::string> rail_cmd_info;  // "h" for an elevator's rail, "h,s" for a splitter's
    eng::Vec3 rail_last_r;
    eng::Vec3 rail_last_l;
    std::vector<ExitInfo> exit_info;
    int rail_current_line = -1;  // the rail the editor continues, -1 for none

    eng::Node* course_parent = nullptr;          // "Course"
    std::vector<eng::Node*> elevator_list;       // elevator instances in command order
    eng::Node* course_editing_parent = nullptr;  // "CourseEditing", editor scene only
    RailCameraList* temp_camera_list = &own_camera_list_;

    std::vector<eng::Vec3> mesh_vertex_l;  // rings of the bank-side tube being built
    std::vector<eng::Vec3> mesh_vertex_r;  // rings of the opposite tube
    RailVertexList add_vertex;             // points collected by the editor's generators

    // Building and assembly (Constract.cpp).
    void start() override;

    // Reads the course script resource `file`, assembles and sweeps it. Leaves
    // rail_current_line as it was.
    void build(std::string_view file);
    // Assembles and sweeps the caller's lists (kept, not copied) and returns the absolute
    // last point of the first open rail, the one the editor continues, or nullptr.
    RailVertexPtr buildTemporary(RailCommandList& command, RailVertexLists& temp_vertex,
                                 RailCameraList& temp_camera);
    // Assembles rails, elevators and splitters from the working lists.
    void loadTemporary();
    // Appends working rail idx, offsets made absolute from prev, to the newest assembled
    // rail; returns a copy of the last point appended (of prev when nothing was).
    RailVertexPtr addTempVertex(int idx, const RailVertexPtr& prev);
    // Points the working lists at new empty lists of the builder's own.
    void initTemporary();
    // Takes everything off "Course" at once; the objects are destroyed at the frame's end.
    void map_clear();

    RailCameraList& get_camera_list() { return *temp_camera_list; }
    std::vector<std::string>& get_rail_cmd_info() { return rail_cmd_info; }
    // The command ordinal of the exit `line` (its subline through `subline`), or -1 when
    // there is no such exit.
    int get_rail_cmd_line(int line, int& subline) const;
    int tempCurrentListIndex() const { return rail_current_line; }
    eng::Vec3 ball_restart_point() const { return ball_init_pos; }

    // Sweep (Constract_sweep.cpp). Points are absolute.
    // Sweeps every assembled rail; returns the last rail's final point (an elevator entry
    // replaced by its computed point), or nullptr when there are no rails.
    RailVertexPtr rail();
    void rail_vertex(eng::Node& parent, const RailVertex& v1, const RailVertex& v2,
                     eng::Vec3& last_r, eng::Vec3& last_l);
    void rail_para(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 bank, eng::Vec3& n_r,
                   eng::Vec3& n_l) const;
    void mesh_init();
    void mesh_add(eng::Vec3 posl, eng::Vec3 posr, eng::Vec3 vec);
    void mesh_draw(eng::Node& parent, const eng::Material& material);
    void draw_line(eng::Node& parent, eng::Vec3 n1, eng::Vec3 n2);

    // Elevators and splitters (Constract_elevator.cpp).
    void elevator_build(const RailCommand& cmd);
    // The point where a rail whose previous point is prev runs into the elevator.
    RailVertexPtr elevator_enter(float pos, float mag, const RailVertex& prev);
    eng::Vec3 _elevator_enter_pos(const RailVertex& prev);
    void elevator_reset();
    // Phase of the moving boxes, 0 .. ELEVATOR_WIDTH; 0 without elevator.
    float elevator_offset_get() const;
    eng::Vec3 elevator_ball_point() const { return ball_elevator_pos; }

    // Editing previews under "CourseEditing" (Constract_editing.cpp). Points are absolute.
    // Clears the previews and draws the segment a -> b as a red tube with the markers of
    // b (draggable) and a (fixed) and their handle knobs; returns the knob of b's rear
    // handle and writes the knob of a's forward handle into prev_handle.
    eng::Vec3 DrawEditing(const RailVertex& a, const RailVertex& b, eng::Vec3& prev_handle);
    // DrawEditing with the marker b gets chosen by the caller (an elevator entry's point is
    // fixed).
    eng::Vec3 draw_editing_segment(const RailVertex& a, const RailVertex& b, eng::Vec3& prev_handle,
                                   const eng::Template* b_marker);
    // Empties "CourseEditing" at once.
    void EditClear();
    void DrawHandleLine(eng::Vec3 a, eng::Vec3 b);
    // A line of length 1 from the open end along its forward handle; nothing for none.
    void DrawArrow(const RailVertexPtr& last);
    void addNewVertex(const RailVertex& v);
    // Where the knob of a handle stands: 0.5 beyond the handle's tip, on its line (on the
    // point itself for a handle without direction).
    static eng::Vec3 handle_knob(eng::Vec3 point, eng::Vec3 handle);
    // One instance of a marker template under "CourseEditing", without rotation; none
    // when the scene set no template.
    eng::Node* place_editing(const eng::Template* tmpl, eng::Vec3 at);
    // The red preview tube that continues the current line, in three steps: begin clears
    // the previews, starts the rings and seeds them with the line's swept ends (copies in
    // last_r and last_l, the builder's own stay as they are); sweep adds a segment; end
    // draws the rings.
    void preview_begin(const RailVertex& start, eng::Vec3& last_r, eng::Vec3& last_l);
    void preview_sweep(const RailVertex& v1, const RailVertex& v2, eng::Vec3& last_r,
                       eng::Vec3& last_l);
    void preview_end();
    // "CourseEditing"; throws when the scene has none.
    eng::Node& editing_node();

    // Piece generators' previews (Constract_pieces.cpp).
    void DrawEditingCurve(RailVertex& start, float radius, float degree, float bank, float offset_y,
                          float runway1, float runway2);
    void DrawEditingLoop(RailVertex& start, float radius, float offset_y);
    RailVertexList& DrawEditingCurveDecide() { return add_vertex; }
    RailVertexList& DrawEditingLoopDecide() { return add_vertex; }
    void DrawEditingSplitter(const RailVertex& prev);
    RailVertexPtr AddEnterElevator(const RailVertex& prev);
    eng::Vec3 DrawEditingEnterElevator(const RailVertex& a, const RailVertex& b,
                                       eng::Vec3& prev_handle);
    // The preview of a generated piece: its chain swept into the red tube from `start`,
    // whose forward handle becomes the piece's, and the piece recorded in add_vertex.
    void draw_piece(RailVertex& start, const pieces::Piece& piece);

    // Point and elevator editors' previews (Constract_points.cpp). Points are absolute.
    // Names of the editors' markers and knobs, so that scripts and tests find them.
    static constexpr const char* kEditPointName = "Edit_Point";
    static constexpr const char* kEditKnobForwardName = "Edit_Knob_f";
    static constexpr const char* kEditKnobBackwardName = "Edit_Knob_r";
    static constexpr const char* kEditElevatorName = "Edit_Elevator";
    static constexpr const char* kEditKnobDirectionName = "Edit_Knob_Direction";
    // "Marker_Point_<line>_<vertex>" and "Marker_Elevator_<n>" (n-th elevator, from 0).
    static std::string point_marker_name(int line, int vertex);
    static std::string elevator_marker_name(int ordinal);
    // The edit mode's markers: one on every vertex of every built line, one above the foot
    // of every elevator (half its height up).
    void DrawEditingSphere();
    RailVertexLists& DrawEditingSphereList() { return vertex_list; }
    void DrawEditingSphereElevator();
    // New marker vertices, one per elevator command in command order: point half the
    // elevator's height above its foot, index the command's index, degree its turn.
    RailVertexList DrawEditingSphereElevatorList();
    // The point editor's markers for built vertex pos2 of line pos1 (its knobs' positions
    // go into handle_f and handle_r); returns the built vertex itself, or none.
    RailVertexPtr DrawEditingPoint(int pos1, int pos2, eng::Vec3& handle_f, eng::Vec3& handle_r);
    // Puts `a` into the built course at (pos1, pos2) and sweeps the rails again; elevators
    // and splitters stay.
    void DrawEditingPointUpdate(int pos1, int pos2, const RailVertexPtr& a);
    // The elevator editor's markers: the elevator and its direction knob 2 units out
    // (into handle_f); a's forward handle becomes the direction. Returns a.
    RailVertexPtr DrawEditingElevator(const RailVertexPtr& a, eng::Vec3& handle_f);
    // Writes a's ground position and turn into its command and builds the course again.
    void DrawEditingElevatorUpdate(const RailVertexPtr& a);

  private:
    // Constract.cpp.
    void loadFromFile(std::string_view file);
    void build_rail(size_t exit, int working_rail, RailVertexPtr& last);
    void ball_start();
    eng::Node& course_node();
    // Constract_elevator.cpp.
    void splitter_build(const RailCommand& cmd, const RailVertexPtr& last);

    RailCommandList own_rail_command_;
    RailVertexLists own_rail_vertex_list_;
    RailCameraList own_camera_list_;
};

}  // namespace game
