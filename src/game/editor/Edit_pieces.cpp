#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/construct/Constract.h"
#include "game/editor/CanvasEditParamCurve.h"
#include "game/editor/CanvasEditParamLoop.h"
#include "game/editor/Edit.h"
#include "game/model/RailCommand.h"
#include "game/ui/CanvasDialog.h"

// The piece generators of the add mode: straight line, curve, loop, splitter and elevator
// entry, each with its preview, decide and cancel, and the removal of the last piece.
//
// Sections: what every piece shares (the open end, decide and cancel, the chooser and
// delete); straight line; curve and loop; splitter; elevator entry; exit handles.

namespace game {

using eng::Vec3;

namespace {

// A parameter as a panel could set it: inside the panel's range; a value that is not a
// number keeps the one before.
float panel_value(float value, float before, SliderRange range) {
    if (!std::isfinite(value)) return before;
    return std::clamp(value, range.min, range.max);
}

// The command that starts a line, from the builder's "h" or "h,s" entry: its index and
// the exit number (0 when absent). False for a line the builder has no entry for.
bool command_of_line(const Constract& builder, int line, size_t& command, size_t& exit) {
    if (line < 0 || static_cast<size_t>(line) >= builder.rail_cmd_info.size()) return false;
    const std::string& info = builder.rail_cmd_info[static_cast<size_t>(line)];
    const char* end = info.data() + info.size();
    auto [p, ec] = std::from_chars(info.data(), end, command);
    if (ec != std::errc{}) return false;
    exit = 0;
    if (p != end && *p == ',') std::from_chars(p + 1, end, exit);
    return true;
}

// A piece is being shaped (or chosen): its panel holds a preview made from the open end as
// it is now, so the course must not grow or shrink under it.
constexpr const char* kPieceScenes[] = {"EditAdd",           "EditParamLine",
                                        "EditParamCurve",    "EditParamLoop",
                                        "EditParamSplitter", "EditParamEnterElevator"};

// What a player can do about a piece refused over the course's cost budget.
constexpr const char* kShapeAgain = "Change the piece, or cancel it.";

bool piece_in_progress(const eng::Engine& engine) {
    for (const char* scene : kPieceScenes) {
        if (engine.scenes().is_loaded(scene)) return true;
    }
    return false;
}

void set_param(FloatArray& values, size_t i, float v) {
    // A new array: the old one may be shared with copies of the command.
    values = values ? std::make_shared<std::vector<float>>(*values)
                    : std::make_shared<std::vector<float>>();
    if (values->size() <= i) values->resize(i + 1, 0.0f);
    (*values)[i] = v;
}

}  // namespace

// ---- What every piece shares.

RailVertexList* Edit::current_line_vertices() {
    if (!last_vertex || !rail_const) return nullptr;
    const int i = rail_const->rail_current_line;
    if (i < 0 || static_cast<size_t>(i) >= rail_vertex_list.size()) return nullptr;
    return &rail_vertex_list[static_cast<size_t>(i)];
}

void Edit::piece_decided(void (Edit::*cancel)()) {
    // The piece's handle belongs to the course now; the rebuilt open end is another vertex.
    piece_start_ = nullptr;
    piece_view_back(true);
    edit_rend();
    if (last_vertex) {
        edit_cam_target = last_vertex->Clone();
        edit_cam_set();
    }
    (this->*cancel)();
}

void Edit::piece_cancelled() {
    piece_start_restore();
    piece_start_ = nullptr;
    piece_view_back(false);
    rail_const->EditClear();
    rail_const->DrawArrow(last_vertex);
}

void Edit::piece_start_keep() {
    piece_start_ = last_vertex ? last_vertex->Clone() : nullptr;
}

void Edit::piece_start_restore() {
    if (piece_start_ && last_vertex) *last_vertex = *piece_start_;
}

void Edit::piece_leave() {
    for (const char* name : kPieceScenes) {
        eng::Scene* scene = engine().scenes().scene(name);
        if (!scene) continue;
        // Through the panel's own Cancel, so the piece's cancel runs and the panel closes.
        eng::Node* cancel = scene->find("Button_Cancel");
        auto* button = cancel ? cancel->get_component<eng::Button>() : nullptr;
        if (!button || !button->click()) engine().scenes().unload(name);
    }
}

void Edit::onAddButton() {
    if (edit_mode != EM_ADD || !last_vertex || piece_in_progress(engine())) return;
    engine().scenes().load_additive("EditAdd");
}

void Edit::onAddDelete() {
    if (edit_mode != EM_ADD || !last_vertex || piece_in_progress(engine())) return;
    const int i = rail_const->rail_current_line;
    if (i < 0 || static_cast<size_t>(i) >= rail_vertex_list.size()) return;
    const auto line = rail_vertex_list.begin() + i;
    if (!line->empty()) {
        line->pop_back();
        // The top of a loop goes with its end: a loop is deleted in one step.
        if (!line->empty() && line->back()->up.y < 0.0f) line->pop_back();
    } else {
        if (rail_command.size() < 2) return;
        size_t n = 0;
        size_t exit = 0;
        const bool known = command_of_line(*rail_const, i, n, exit) && n < rail_command.size();
        RailVertexList* before = i > 0 ? &rail_vertex_list[static_cast<size_t>(i - 1)] : nullptr;
        if (known && rail_command[n]->type == RailCommand::RCT_SPLITTER && exit == 1) {
            // The left exit was closed, or this line would not be the open one: reopen it.
            rail_vertex_list.erase(line);
            if (before && !before->empty()) before->pop_back();
        } else if (known && rail_command[n]->type == RailCommand::RCT_SPLITTER) {
            rail_vertex_list.erase(line);
            rail_command.pop_back();
            if (before && !before->empty()) before->back()->type = RailVertex::RVT_POINT;
        } else {
            rail_command.pop_back();
            rail_vertex_list.erase(line);
        }
    }
    rail_const->EditClear();
    edit_rend();
}

// ---- Straight line.

void Edit::onAddLine() {
    if (!last_vertex) return;
    edit_add_type = AT_LINE;
    rail_const->EditClear();
    const RailVertex& s = *last_vertex;
    const Vec3 ahead = eng::normalize(s.bezier_f);
    addPoint = s.Clone();
    addPoint->point = s.point + ahead * 5.0f;
    addPoint->bezier_f = ahead * edit_handle_min;
    addPoint->bezier_r = eng::normalize(s.bezier_r) * edit_handle_min;
    add_handle_pos = rail_const->DrawEditing(s, *addPoint, prev_handle_pos);
    edit_cam_target = s.Clone();
    edit_cam_set();
    edit_paramDialog_open();
}

void Edit::edit_paramDialog_open() {
    engine().scenes().load_additive("EditParamLine");
}

void Edit::edit_target(const RailVertexPtr& value) {
    if (value && (!std::isfinite(value->degree) || !eng::is_finite(value->point))) return;
    addPoint = value;
    if (!addPoint || !last_vertex) return;
    addPoint->bankUpdate();
    add_handle_pos = rail_const->DrawEditing(*last_vertex, *addPoint, prev_handle_pos);
}

bool Edit::edit_decide() {
    RailVertexList* line = current_line_vertices();
    if (!line || !addPoint) return true;
    const RailVertex& s = *last_vertex;
    // The preview keeps its own point (absolute) until the course takes the new one.
    const RailVertexPtr added = addPoint->Clone();
    added->point -= s.point;
    added->bezier_f = eng::normalize(added->bezier_r) * -added->bezier_f.length();
    added->bankUpdate();
    const bool kept = change_within_budget(
        [&] {
            edit_lastvertex(*line, s.bezier_f);
            line->push_back(added);
        },
        kShapeAgain);
    if (!kept) return false;
    course_edit_flag = true;
    piece_decided(&Edit::edit_cancel);
    return true;
}

void Edit::edit_cancel() {
    addPoint = nullptr;
    piece_cancelled();
}

// ---- Curve and loop.

void Edit::onAddCurve() {
    if (!last_vertex) return;
    addPoint = nullptr;
    piece_start_keep();
    curve_update();
    piece_view_from_above();
    engine().scenes().load_additive(CanvasEditParamCurve::SCENE_NAME);
    view_clear_pending_ = true;
}

void Edit::onAddLoop() {
    if (!last_vertex) return;
    addPoint = nullptr;
    piece_start_keep();
    loop_update();
    engine().scenes().load_additive(CanvasEditParamLoop::SCENE_NAME);
}

void Edit::curve_update() {
    if (!last_vertex) return;
    piece_start_restore();
    rail_const->DrawEditingCurve(*last_vertex, edit_add_curve_radius, edit_add_curve_degree,
                                 edit_add_curve_bank, edit_add_curve_offset,
                                 edit_add_curve_runway_pre, edit_add_curve_runway_post);
}

void Edit::loop_update() {
    if (!last_vertex) return;
    piece_start_restore();
    rail_const->DrawEditingLoop(*last_vertex, edit_add_loop_radius, edit_add_loop_offset);
}

bool Edit::append_recorded(RailVertexList& recorded) {
    RailVertexList* line = current_line_vertices();
    if (!line) return true;
    if (!recorded.empty()) {
        // Copies: a refused piece keeps its recorded points (absolute) for the next decide.
        RailVertexList added;
        Vec3 prev = recorded[0]->point;
        for (size_t j = 1; j < recorded.size(); ++j) {
            added.push_back(recorded[j]->Clone());
            added.back()->point = recorded[j]->point - prev;
            prev = recorded[j]->point;
        }
        const bool kept = change_within_budget(
            [&] {
                edit_lastvertex(*line, recorded[0]->bezier_f);
                line->insert(line->end(), added.begin(), added.end());
            },
            kShapeAgain);
        if (!kept) return false;
        // The course holds these vertices now; a second decide must not append them again.
        recorded.clear();
    }
    course_edit_flag = true;
    return true;
}

bool Edit::curve_decide() {
    if (!current_line_vertices()) return true;
    if (!append_recorded(rail_const->DrawEditingCurveDecide())) return false;
    piece_decided(&Edit::curve_cancel);
    return true;
}

void Edit::curve_cancel() {
    piece_cancelled();
}

bool Edit::loop_decide() {
    if (!current_line_vertices()) return true;
    if (!append_recorded(rail_const->DrawEditingLoopDecide())) return false;
    piece_decided(&Edit::loop_cancel);
    return true;
}

void Edit::loop_cancel() {
    piece_cancelled();
}

void Edit::Edit_add_curve_radius(float value) {
    edit_add_curve_radius =
        panel_value(value, edit_add_curve_radius, CanvasEditParamCurve::kRadius);
    curve_update();
}

void Edit::Edit_add_curve_degree(float value) {
    const SliderRange turn = CanvasEditParamCurve::kDegree;
    edit_add_curve_degree = panel_value(value, edit_add_curve_degree, {-turn.max, turn.max, 1});
    curve_update();
}

void Edit::Edit_add_curve_bank(float value) {
    edit_add_curve_bank = panel_value(value, edit_add_curve_bank, CanvasEditParamCurve::kBank);
    curve_update();
}

void Edit::Edit_add_curve_offset(float value) {
    edit_add_curve_offset =
        panel_value(value, edit_add_curve_offset, CanvasEditParamCurve::kOffset);
    curve_update();
}

void Edit::Edit_add_curve_runway_pre(float value) {
    edit_add_curve_runway_pre =
        panel_value(value, edit_add_curve_runway_pre, CanvasEditParamCurve::kRunway);
    curve_update();
}

void Edit::Edit_add_curve_runway_post(float value) {
    edit_add_curve_runway_post =
        panel_value(value, edit_add_curve_runway_post, CanvasEditParamCurve::kRunway);
    curve_update();
}

void Edit::Edit_add_loop_radius(float value) {
    edit_add_loop_radius = panel_value(value, edit_add_loop_radius, CanvasEditParamLoop::kRadius);
    loop_update();
}

void Edit::Edit_add_loop_offset(float value) {
    edit_add_loop_offset = panel_value(value, edit_add_loop_offset, CanvasEditParamLoop::kOffset);
    loop_update();
}

// ---- Splitter.

// A splitter cannot sit directly on an exit. And the course builder stands every splitter
// at the end of the line built last, so one on an earlier line (the left exit of another
// splitter, while its right exit is still to come) would stand at the wrong place.
bool Edit::splitter_fits() {
    RailVertexList* line = current_line_vertices();
    if (!line || line->empty()) return false;
    return static_cast<size_t>(rail_const->rail_current_line) + 1 == rail_const->vertex_list.size();
}

void Edit::onAddSplitter() {
    if (!splitter_fits()) {
        // The chooser has closed: without a word the button would seem not to work.
        if (last_vertex) {
            CanvasDialog::DialogNotice(engine(),
                                       "A splitter cannot go here.\nIt needs a piece of rail "
                                       "before it, and a splitter's left exit cannot split "
                                       "again.");
        }
        return;
    }
    edit_add_type = AT_SPLITTER;
    engine().scenes().load_additive("EditParamSplitter");
    rail_const->DrawEditingSplitter(*last_vertex);
}

bool Edit::splitter_decide() {
    if (!splitter_fits()) return true;
    RailVertexList* line = current_line_vertices();
    const bool kept = change_within_budget(
        [&] {
            line->back()->type = RailVertex::RVT_END;
            rail_command.push_back(RailCommand::CreateSplitter(0.05f, 0.05f));
        },
        "");
    if (!kept) {
        // A splitter has nothing to make smaller: its panel goes.
        splitter_cancel();
        return true;
    }
    course_edit_flag = true;
    piece_decided(&Edit::splitter_cancel);
    return true;
}

void Edit::splitter_cancel() {
    addPoint = nullptr;
    piece_cancelled();
}

// ---- Elevator entry.

void Edit::onAddEnterElevator() {
    if (!last_vertex) return;
    edit_add_type = AT_ENTERELEVATOR;
    engine().scenes().load_additive("EditParamEnterElevator");
    addPoint = rail_const->AddEnterElevator(*last_vertex);
    add_handle_pos = rail_const->DrawEditingEnterElevator(*last_vertex, *addPoint, prev_handle_pos);
}

bool Edit::enterelevator_decide() {
    RailVertexList* line = current_line_vertices();
    if (!line || !addPoint) return true;
    const RailVertexPtr entry = addPoint->Clone();
    entry->point -= last_vertex->point;
    entry->type = RailVertex::RVT_ENTERTOELEVATOR;
    entry->bezier_f = -entry->bezier_r;
    entry->degree = -1.0f;
    const Vec3 exit_handle = last_vertex->bezier_f;
    const bool kept = change_within_budget(
        [&] {
            edit_lastvertex(*line, exit_handle);
            line->push_back(entry);
        },
        kShapeAgain);
    if (!kept) return false;
    course_edit_flag = true;
    piece_decided(&Edit::enterelevator_cancel);
    return true;
}

void Edit::enterelevator_cancel() {
    addPoint = nullptr;
    piece_cancelled();
    if (!last_vertex) {
        editmode_change(EM_EDIT);
        editmode_button(EM_EDIT);
    }
}

// ---- Exit handles.

void Edit::edit_lastvertex(RailVertexList& vertex, Vec3 bezier_f) {
    if (!vertex.empty()) {
        vertex.back()->bezier_f = bezier_f;
        return;
    }
    // The open end is the exit of the command that starts the line: its handle length is
    // kept in the command.
    exit_handle_store(rail_const->rail_current_line, bezier_f.length());
}

void Edit::exit_handle_store(int line, float length) {
    size_t n = 0;
    size_t exit = 0;
    if (!command_of_line(*rail_const, line, n, exit)) return;
    if (n >= rail_command.size()) return;
    RailCommand& cmd = *rail_command[n];
    // An elevator keeps its exit handle in param2[0], a splitter exit s in param1[s].
    if (cmd.type == RailCommand::RCT_ELEVATOR) {
        set_param(cmd.param2, 0, length);
    } else if (cmd.type == RailCommand::RCT_SPLITTER) {
        set_param(cmd.param1, exit, length);
    }
}

}  // namespace game
