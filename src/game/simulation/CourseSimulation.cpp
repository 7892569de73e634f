/*
 * Plays a course without a display and counts what its balls do. The constructor sets up a private
 * engine and loads a scene whose Monitor component builds the course and drops the balls; run()
 * then advances it frame by frame. In each frame the Monitor puts fallen balls back, compares
 * positions with the elevator shaft and the splitter exits, and notes where balls are held up.
 * report() copies these records, and describe() turns them into text. The Monitor belongs to the
 * scene but refers to the course lists in the CourseSimulation, which must therefore outlive the
 * engine.
 */
#include "game/simulation/CourseSimulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ScratchFolder.h"
#include "game/construct/Constract.h"
#include "game/play/ball.h"
#include "game/play/ball_cycle.h"
#include "game/play/elevator.h"
#include "game/scenes/course_templates.h"

namespace game {

using eng::Vec3;

namespace {

constexpr const char* kSceneName = "CourseSimulation";
// A ball this close (horizontally) to its seat in the shaft counts as riding the elevator.
constexpr float kShaftRadius = 0.1f;
// Leaving the shaft above this height is a lap; lower, the ball fell back out of an entry.
constexpr float kLapHeight = 9.4f;
constexpr float kExitRadius = 0.2f;
// Moving this far from where it last made progress counts as progress again.
constexpr float kProgressDistance = 1.0f;
// A ball whose velocity changed this much more in a frame than gravity alone would change
// it is touching something (in free fall the difference is the air drag, far less).
constexpr float kHeldVelocityChange = 0.05f;  // world units per second, per frame
// Held above this height, the ball is on the course, not lying on the ground.
constexpr float kAboveGround = 0.25f;  // world height

// Leaves out y, so a ball at any height in the shaft is measured against the seat's position
// alone.
float horizontal_distance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Plays the part of the play controller: builds the course when the scene starts, drops
// the balls, puts fallen balls back, and keeps the records.
class CourseSimulation::Monitor : public eng::Component {
  public:
    // Keeps a reference to the lists, not a copy, so their owner has to outlive this component.
    Monitor(CourseLists& course, int ball_count) : course_(course), ball_count_(ball_count) {}

    // The order is fixed: splitters are found in what the builder has built, and ball_init() needs
    // their number. With no balls, tracked_ stays empty and the per-frame checks have nothing to
    // do.
    void start() override {
        builder_ = node().get_component<Constract>();
        balls_parent_ = engine().scenes().find("Balls");
        builder_->buildTemporary(course_.commands, course_.rails, course_.cameras);
        find_splitters();
        if (ball_count_ > 0) ball_init();
    }

    // The clock moves first, so progress made in this frame gets this frame's time. Falls are
    // handled before track(), which then sees a put-back ball at its new place with its shaft flag
    // already set.
    void update() override {
        now_ += engine().time().delta_time();
        ball_fall_check();
        track();
        track_support();
    }

    SimulationReport report() const {
        SimulationReport r;
        r.seconds = now_;
        r.splitters = splitters_;
        r.fall_spots = fall_spots_;
        for (const Tracked& t : tracked_) {
            // Works on a copy, so a report in the middle of a run changes nothing. The stretch
            // still open counts too: last progress at 12 s, now 40 s and an earlier longest of 9 s
            // are reported as 28 s.
            BallRecord b = t.record;
            if (now_ - b.last_progress > b.longest_without_progress) {
                b.longest_without_progress = now_ - b.last_progress;
                b.longest_stall_at = t.anchor;
            }
            r.balls.push_back(b);
        }
        return r;
    }

    std::vector<eng::Node*> balls() const {
        std::vector<eng::Node*> out;
        out.reserve(tracked_.size());
        for (const Tracked& t : tracked_) out.push_back(t.node);
        return out;
    }

    const CourseTemplates* templates = nullptr;

  private:
    struct Tracked {
        eng::Node* node = nullptr;
        // This flag and near_exit hold the state of the previous frame; laps and passes are
        // counted when it changes, not while it lasts.
        bool in_shaft = true;
        Vec3 anchor;                  // where the ball last made progress
        std::vector<bool> near_exit;  // two per splitter
        BallRecord record;
        eng::Rigidbody* body = nullptr;
        Vec3 last_velocity;
        std::optional<Vec3> last_held;  // see FallSpot
    };

    void find_splitters() {
        // The bound is i + 1 because the second exit is read from the next entry; written as a
        // sum, it also holds for an empty list, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < builder_->exit_info.size(); ++i) {
            // A comma in the rail's command info marks a splitter, and subline 0 picks the first
            // of its two exits, so a splitter is entered once.
            const auto& info = builder_->get_rail_cmd_info()[i];
            if (info.find(',') == std::string::npos ||
                builder_->exit_info[i].command_subline != 0) {
                continue;
            }
            SplitterRecord s;
            s.position = builder_->start_point[i]->point;
            splitters_.push_back(s);
            // exits_ and splitters_ grow together; track() uses one index for both.
            exits_.push_back(
                {builder_->start_point[i]->point, builder_->start_point[i + 1]->point});
        }
    }

    void ball_init() {
        start_ = ball_start_of(*builder_);
        tracked_.clear();
        for (eng::Node* b :
             ball_drop(*builder_, *balls_parent_, templates->prefab_ball, start_, ball_count_)) {
            Tracked t;
            t.node = b;
            t.anchor = b->position();
            // A ball dropped into the elevator starts as inside, or its first frame there would
            // count as a lap.
            t.in_shaft = start_.has_elevator();
            t.near_exit.assign(exits_.size() * 2, false);
            t.body = b->get_component<eng::Rigidbody>();
            tracked_.push_back(std::move(t));
        }
    }

    void ball_fall_check() {
        // The game:: prefix is needed, since the member of the same name hides the free function.
        // The indices it returns fit tracked_ because balls() keeps that order.
        for (size_t i :
             game::ball_fall_check(balls(), fall_check_time_, engine().time().delta_time())) {
            Tracked& t = tracked_[i];
            // Height alone separates the cases: up to one unit above RETIRED_HEIGHT is a rest,
            // higher is a fall.
            if (t.node->position().y <= ball::RETIRED_HEIGHT + 1.0f) {
                ++t.record.rests;
            } else {
                ++t.record.falls;
            }
            const Vec3 p = t.node->position();
            // Must come before ball_reborn(), which moves the ball and clears last_held. A ball
            // that was never held since its last start is noted at ground level below or above
            // where it is now.
            note_fall(t.last_held.value_or(Vec3{p.x, 0.0f, p.z}));
            ball_reborn(t);
        }
    }

    // Being put back is not progress: last_progress stays as it was, so the stall time runs on.
    // Clearing last_held keeps the next fall from being blamed on a place from before this one.
    void ball_reborn(Tracked& t) {
        start_ = ball_start_of(*builder_);
        ball_put_back(*t.node, *builder_, start_);
        t.in_shaft = start_.has_elevator();
        t.anchor = t.node->position();
        t.last_held.reset();
    }

    void note_fall(Vec3 at) {
        FallSpot* nearest = nullptr;
        float best = 0.0f;
        for (FallSpot& s : fall_spots_) {
            const float d = eng::distance(s.position, at);
            if (!nearest || d < best) nearest = &s, best = d;
        }
        // A fall 0.3 from a known spot raises that spot's count, and its position stays that of
        // the first fall. Once 16 spots exist, the nearest one takes the fall at any distance, so
        // the list stays bounded.
        if (nearest &&
            (best < FallSpot::kFallSpotRadius || fall_spots_.size() >= FallSpot::kMaxFallSpots)) {
            ++nearest->count;
            return;
        }
        fall_spots_.push_back({at, 1});
    }

    // Remembers where something last held each ball up above the ground.
    void track_support() {
        const float dt = engine().time().delta_time();
        // The velocity change that gravity alone makes in one frame. With a gravity of 9.81 and
        // 1/60 s it is about 0.16 downwards; a ball lying still changes by 0, differs by 0.16 and
        // so counts as held.
        const Vec3 free_fall = engine().get<eng::PhysicsWorld>().gravity() * dt;
        for (Tracked& t : tracked_) {
            if (!t.body) continue;
            const Vec3 v = t.body->velocity();
            const Vec3 p = t.node->position();
            if (dt > 0.0f && p.y > kAboveGround &&
                eng::distance(v - t.last_velocity, free_fall) > kHeldVelocityChange) {
                t.last_held = p;
            }
            // Stored for unheld balls too, so the next comparison spans exactly one frame.
            t.last_velocity = v;
        }
    }

    // Closes the current stretch before opening a new one. The anchor must be read for
    // longest_stall_at before it is overwritten, or the stall would be placed where the ball got
    // going again.
    void progress(Tracked& t) {
        if (now_ - t.record.last_progress > t.record.longest_without_progress) {
            t.record.longest_without_progress = now_ - t.record.last_progress;
            t.record.longest_stall_at = t.anchor;
        }
        t.record.last_progress = now_;
        t.anchor = t.node->position();
    }

    void track() {
        const bool has_elevator = start_.has_elevator();
        for (Tracked& t : tracked_) {
            const Vec3 p = t.node->position();
            // Measures the straight distance from the anchor, not the path, so a ball rocking back
            // and forth within one unit makes no progress however long it moves.
            if (eng::distance(p, t.anchor) >= kProgressDistance) progress(t);
            if (has_elevator) {
                const bool in_shaft =
                    horizontal_distance(p, start_.ball_elevator_pos) < kShaftRadius &&
                    p.y > -1.0f && p.y < elevator::ELEVATOR_HEIGHT + 0.5f;
                // Leaving the shaft above kLapHeight counts as a top exit; leaving it lower just
                // clears the flag. The lap itself is counted on the way in, in the branch below.
                if (t.in_shaft && !in_shaft && p.y > kLapHeight) {
                    ++t.record.top_exits;
                    progress(t);
                } else if (!t.in_shaft && in_shaft) {
                    ++t.record.laps;
                    progress(t);
                }
                t.in_shaft = in_shaft;
            }
            for (size_t s = 0; s < exits_.size(); ++s) {
                for (int k = 0; k < 2; ++k) {
                    const bool near = eng::distance(p, exits_[s][k]) < kExitRadius;
                    // Two slots per splitter: exit 1 of splitter 2 is slot 2 * 2 + 1 = 5.
                    const size_t slot = s * 2 + static_cast<size_t>(k);
                    // Counts on entering the radius, so a ball that lingers near an exit for many
                    // frames adds one pass. It must leave and come back to add another.
                    if (near && !t.near_exit[slot]) {
                        ++splitters_[s].exit_count[k];
                        progress(t);
                    }
                    t.near_exit[slot] = near;
                }
            }
        }
    }

    CourseLists& course_;
    int ball_count_;
    Constract* builder_ = nullptr;
    eng::Node* balls_parent_ = nullptr;
    BallStart start_;
    float fall_check_time_ = 0.0f;
    // A double, as it adds up very many short frame times and a float would drift in long runs.
    double now_ = 0.0;
    std::vector<Tracked> tracked_;
    std::vector<SplitterRecord> splitters_;
    std::vector<std::array<Vec3, 2>> exits_;
    std::vector<FallSpot> fall_spots_;
};

CourseSimulation::CourseSimulation(CourseLists course, int balls, std::filesystem::path data_dir)
    : course_(std::move(course)) {
    if (data_dir.empty()) {
        scratch_ = std::make_unique<eng::ScratchFolder>("rollway-sim");
        data_dir = scratch_->path();
    }
    engine_ = std::make_unique<eng::Engine>(eng::EngineConfig::headless(data_dir));
    // -1 becomes 0 and 12 becomes 9. The scene function captures the result by value, as it runs
    // later, when the load takes effect.
    const int count = std::clamp(balls, 0, 9);
    engine_->scenes().register_scene(kSceneName, [this, count](eng::Scene& scene) {
        auto& store = scene.create_node("Templates").add_component<CourseTemplateStore>();
        scene.create_node("Course");
        scene.create_node("Balls");
        eng::Node& ground = scene.create_node("Ground");
        // A box 1 thick centred at -0.5 has its top at y = 0.
        ground.set_position({0.0f, -0.5f, 0.0f});
        ground.add_component<eng::BoxCollider>(Vec3{200.0f, 1.0f, 200.0f});

        eng::Node& script = scene.create_node("Script");
        auto& builder = script.add_component<Constract>();
        store.templates.wire(builder);
        monitor_ = &script.add_component<Monitor>(course_, count);
        // Has to be set before the Monitor starts, since ball_init() reads the ball prefab through
        // it.
        monitor_->templates = &store.templates;
    });
    engine_->scenes().load(kSceneName);
    engine_->run_frames(1);  // the load takes effect at the end of this frame
}

CourseSimulation::~CourseSimulation() {
    // The engine writes its settings into the scratch folder until it goes.
    engine_.reset();
    scratch_.reset();
}

void CourseSimulation::run(double seconds) {
    // Rounds to the nearest frame, so a quotient such as 59.9999 still gives 60. Times below half
    // a frame run nothing: 0.005 s is 0.3 frames and becomes 0.
    const int frames = static_cast<int>(std::lround(seconds / eng::Engine::kFixedFrame));
    engine_->run_frames(frames);
}

SimulationReport CourseSimulation::report() const {
    SimulationReport r = monitor_->report();
    // Counted from the live scene at each call, by the child name "parts"; without a "Course" node
    // the count stays 0.
    if (eng::Node* course = engine_->scenes().find("Course")) {
        for (const auto& child : course->children()) {
            if (child->name() == "parts") ++r.rail_pieces;
        }
    }
    return r;
}

eng::Engine& CourseSimulation::engine() {
    return *engine_;
}

Constract& CourseSimulation::builder() {
    // Looks the node up at each call and does not check it, so the scene with "Script" must still
    // be loaded.
    return *engine_->scenes().find("Script")->get_component<Constract>();
}

// In the order of the report's balls, so index i means the same ball in both.
std::vector<eng::Node*> CourseSimulation::balls() const {
    return monitor_->balls();
}

// Times are printed with one decimal, so 12.34 s reads 12.3. Fall spots and stall positions are
// left out of the text.
std::string describe(const SimulationReport& report) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "simulated " << report.seconds << " s, " << report.balls.size() << " balls, "
        << report.rail_pieces << " rail pieces\n";
    for (size_t i = 0; i < report.balls.size(); ++i) {
        const BallRecord& b = report.balls[i];
        out << "ball " << i << ": laps " << b.laps << ", top exits " << b.top_exits
            << ", put back after falls " << b.falls << " and rests " << b.rests
            << ", longest without progress " << b.longest_without_progress << " s\n";
    }
    for (size_t i = 0; i < report.splitters.size(); ++i) {
        const SplitterRecord& s = report.splitters[i];
        out << "splitter " << i << ": exit 0 " << s.exit_count[0] << ", exit 1 " << s.exit_count[1]
            << "\n";
    }
    return out.str();
}

}  // namespace game
