#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/math/Quat.h"
#include "engine/ui/Text.h"
#include "game/editor/CanvasEdit.h"
#include "game/editor/Edit.h"
#include "game/model/SaveData.h"

// The course check: "Button_Check" runs the course under edit headless on a worker thread
// (CourseCheck), with the ball count of play, for 120 simulated seconds. The panel
// "Panel_Check" shows the figures as they come in, and markers under "CheckMarkers" show
// where balls left the course and where one stalled longest. Any change of the course
// stops the run and takes figures and markers away: they would describe another course.

namespace game {

namespace {

constexpr const char* kPanel = "Panel_Check";
// While a check runs, the panel and the marks follow its figures this often at most; the
// last figures show at once.
constexpr double kRefreshInterval = 0.25;  // seconds of real time
constexpr const char* kMarkers = "CheckMarkers";

std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

// The panel's text: one line for the laps of every ball, one for the falls, the longest
// stall, a line per splitter (the first kShownSplitters). A ball's falls are the times it
// was put back into the elevator after leaving the course, whether it dropped below the
// ground or came to rest on it.
constexpr size_t kShownSplitters = 6;

std::string figures_text(const CourseCheck::Figures& f) {
    const SimulationReport& r = f.report;
    if (!f.error.empty()) return "The course cannot be checked:\n" + f.error;
    std::string t = f.done ? "Checked " : "Checking... ";
    t += seconds_text(r.seconds) + " of " + seconds_text(CourseCheck::kCheckSeconds) + "\n";
    std::string laps = "Laps per ball:";
    std::string falls = "Falls per ball:";
    size_t stall_ball = 0;
    for (size_t i = 0; i < r.balls.size(); ++i) {
        const BallRecord& b = r.balls[i];
        laps += " " + std::to_string(b.laps);
        falls += " " + std::to_string(b.falls + b.rests);
        if (b.longest_without_progress > r.balls[stall_ball].longest_without_progress) {
            stall_ball = i;
        }
    }
    t += laps + "\n" + falls + "\n";
    if (!r.balls.empty()) {
        t += "Longest stall: " + seconds_text(r.balls[stall_ball].longest_without_progress) +
             " (ball " + std::to_string(stall_ball + 1) + ", amber mark)\n";
    }
    for (size_t i = 0; i < r.splitters.size() && i < kShownSplitters; ++i) {
        t += "Splitter " + std::to_string(i + 1) + ":  left " +
             std::to_string(r.splitters[i].exit_count[0]) + ",  right " +
             std::to_string(r.splitters[i].exit_count[1]) + "\n";
    }
    if (r.splitters.size() > kShownSplitters) {
        size_t one_way = 0;
        for (size_t i = kShownSplitters; i < r.splitters.size(); ++i) {
            one_way += r.splitters[i].exit_count[0] == 0 || r.splitters[i].exit_count[1] == 0;
        }
        t += std::to_string(r.splitters.size() - kShownSplitters) + " more splitters, " +
             std::to_string(one_way) + " of them used one way only\n";
    }
    if (!r.fall_spots.empty()) {
        t += "Balls left the course at " + std::to_string(r.fall_spots.size()) +
             (r.fall_spots.size() == 1 ? " place" : " places") + " (red marks)\n";
    }
    return t;
}

eng::Node* check_panel() {
    return CanvasEdit::_canvas ? CanvasEdit::_canvas->find_child(kPanel) : nullptr;
}

eng::Text* panel_text() {
    eng::Node* panel = check_panel();
    eng::Node* text = panel ? panel->find_child("Text") : nullptr;
    return text ? text->get_component<eng::Text>() : nullptr;
}

}  // namespace

void Edit::course_check() {
    CourseLists course{rail_command, rail_vertex_list, rail_cam};
    check_.start(course, SaveData::savedata_ball_count());
    if (eng::Node* panel = check_panel()) {
        panel->set_active(true);
    }
    if (eng::Text* text = panel_text()) text->set_text("Checking...");
}

void Edit::course_check_close() {
    if (eng::Node* panel = check_panel()) {
        panel->set_active(false);
    }
}

void Edit::check_forget() {
    check_.cancel();
    if (eng::Node* markers = engine().scenes().find(kMarkers)) markers->detach_children();
}

void Edit::check_update() {
    // A run without a thread of its own goes on here, a slice a frame, as long as the frame
    // leaves time for.
    check_.pump_in_frame(engine().time().last_frame_work());
    if (check_.generation() == check_shown_) return;
    const double now = engine().time().real_time_since_startup();
    if (check_.running() && now < check_refreshed_ + kRefreshInterval) return;
    check_refreshed_ = now;
    check_shown_ = check_.generation();
    const std::optional<CourseCheck::Figures> f = check_.figures();
    eng::Text* text = panel_text();
    if (!f) {
        if (text && !check_.running()) {
            text->set_text(
                "The course has changed since the check.\nPress CHECK to check it again.");
        }
        return;
    }
    if (text) text->set_text(figures_text(*f));
    check_markers(f->report);
}

void Edit::check_markers(const SimulationReport& report) {
    eng::Node* markers = engine().scenes().find(kMarkers);
    if (!markers) return;
    markers->detach_children();
    if (prefab_check_fall) {
        for (const FallSpot& s : report.fall_spots) {
            eng::instantiate(*prefab_check_fall, s.position, eng::Quat::identity(), *markers);
        }
    }
    const auto longest = std::max_element(
        report.balls.begin(), report.balls.end(), [](const BallRecord& a, const BallRecord& b) {
            return a.longest_without_progress < b.longest_without_progress;
        });
    if (prefab_check_stall && longest != report.balls.end()) {
        eng::instantiate(*prefab_check_stall, longest->longest_stall_at, eng::Quat::identity(),
                         *markers);
    }
}

}  // namespace game
