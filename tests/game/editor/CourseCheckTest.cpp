#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/CourseTool.h"
#include "app/SimulateTool.h"
#include "engine/core/TempDir.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextResources.h"
#include "game/editor/CheckWorker.h"
#include "game/editor/CourseCheck.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"

namespace game::test {
namespace {

using eng::Vec3;

CourseLists script_course(std::string_view text) {
    RailVertex::prev_bank = Vec3::zero();
    CourseLists c;
    read_course_script(text, c.commands, c.rails, c.cameras);
    return c;
}

CourseLists map4() {
    const eng::TextResources resources;
    return script_course(resources.get("map4"));
}

CourseLists small_loop() {
    std::string text;
    EXPECT_TRUE(eng::read_file(std::string(ROLLWAY_TEST_DATA) + "/construct/small_loop.txt", text));
    return script_course(text);
}

// The small loop with points moved by less than the document keeps, and a roll with more
// digits than it writes, as the editor's lists can hold them before a save.
CourseLists small_loop_unrounded() {
    CourseLists c = small_loop();
    c.rails[0][1]->point.x += 0.00003f;
    c.rails[0][2]->degree = 0.123456789f;
    c.rails[0][2]->bankUpdate();
    return c;
}

// A fresh editor's elevator with a straight rail out of it, 4 long towards -x and dropping
// 0.5, that ends in the air.
CourseLists open_end() {
    return script_course(
        "ELEVATOR_BUILD\t5\t0\t-3\t180\t1\n"
        "-4\t-0.5\t0\t-1.105\t0\t0\t1.105\t0\t0\t0\t1\t0\t0\n");
}

// Pumps as the editor's frames do (a thread's run needs none of it).
CourseCheck::Figures wait_for_end(CourseCheck& check) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (check.running() && std::chrono::steady_clock::now() < give_up) {
        check.pump(0.002);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(check.running());
    const std::optional<CourseCheck::Figures> f = check.figures();
    EXPECT_TRUE(f.has_value());
    return f.value_or(CourseCheck::Figures{});
}

// What `rollway course simulate` prints for the course saved to a slot, up to its verdict.
std::string simulate_saved(const CourseLists& course, int balls, double seconds) {
    const eng::test::TempDir dir;
    const std::filesystem::path saved_folder = CourceData::folder();
    CourceData::set_folder(dir.path());
    CourceData::save(2, course.commands, course.rails, course.cameras);
    CourceData::set_folder(saved_folder);

    RailVertex::prev_bank = Vec3::zero();  // as in a program that has just started
    app::CourseSource source{app::CourseSource::Kind::Document,
                             (dir.path() / "slot2.xml").string()};
    app::SimulateOptions options;
    options.balls = balls;
    options.seconds = seconds;
    const eng::TextResources resources;
    std::ostringstream out, err;
    app::course_simulate(source, options, resources, out, err);
    EXPECT_EQ("", err.str());
    const std::string text = out.str();
    const size_t verdict = std::min(text.find("FAIL"), text.find("OK\n"));
    return text.substr(0, verdict);
}

struct SameCase {
    const char* name;
    CourseLists (*course)();
    int balls;
    double seconds;
};

void PrintTo(const SameCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckFigures : public testing::TestWithParam<SameCase> {};

TEST_P(CheckFigures, EqualCourseSimulateOnTheSavedSlot) {
    const SameCase& c = GetParam();
    const CourseLists course = c.course();
    CourseCheck check;
    check.set_max_speed(0.0);
    check.start(course, c.balls, c.seconds);
    const CourseCheck::Figures f = wait_for_end(check);
    EXPECT_TRUE(f.done);
    EXPECT_EQ("", f.error);
    EXPECT_NEAR(c.seconds, f.report.seconds, 1e-3);
    EXPECT_EQ(simulate_saved(course, c.balls, c.seconds), describe(f.report));
}

INSTANTIATE_TEST_SUITE_P(
    Courses, CheckFigures,
    testing::Values(SameCase{"map4_nine_balls", map4, 9, CourseCheck::kCheckSeconds},
                    SameCase{"small_loop_two_balls", small_loop, 2, 30.0},
                    SameCase{"unrounded_points", small_loop_unrounded, 3, 30.0},
                    SameCase{"open_end_falls", open_end, 4, 20.0}),
    [](const testing::TestParamInfo<SameCase>& info) { return info.param.name; });

// Without threads (a page not cross-origin isolated) the run goes in slices on the frame
// thread: the same figures, arriving over many frames, and the game's log and last bank
// read are left as they were.
TEST(CourseCheck, SlicedOnTheFrameThreadGivesTheSameFigures) {
    const SameCase cases[] = {{"small_loop_two_balls", small_loop, 2, 30.0},
                              {"open_end_falls", open_end, 4, 20.0}};
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CourseLists course = c.course();
        eng::Log game_log;
        eng::set_current_log(&game_log);
        const Vec3 bank{0.25f, 0.5f, 0.0f};
        RailVertex::prev_bank = bank;

        CourseCheck check(CourseCheck::Mode::Sliced);
        check.set_max_speed(0.0);
        check.start(course, c.balls, c.seconds);
        int slices = 0;
        while (check.running() && slices < 100000) {
            check.pump(0.002);
            ++slices;
            EXPECT_EQ(&game_log, &eng::log());
            EXPECT_EQ(bank, RailVertex::prev_bank);
        }
        EXPECT_GT(slices, 1) << "the run is spread over frames";
        ASSERT_FALSE(check.running());
        const std::optional<CourseCheck::Figures> f = check.figures();
        ASSERT_TRUE(f.has_value());
        EXPECT_TRUE(f->done);
        EXPECT_EQ("", f->error);
        eng::set_current_log(nullptr);
        EXPECT_EQ(simulate_saved(course, c.balls, c.seconds), describe(f->report));
    }
}

// Balls that run off the open end are put back again and again: the check says where they
// left the course, near the rail's end, and not down on the ground.
TEST(CourseCheck, SaysWhereBallsLeftTheCourse) {
    CourseCheck check;
    check.set_max_speed(0.0);
    check.start(open_end(), 3, 15.0);
    const CourseCheck::Figures f = wait_for_end(check);
    int falls = 0;
    for (const BallRecord& b : f.report.balls) falls += b.falls + b.rests;
    ASSERT_GT(falls, 0);
    ASSERT_FALSE(f.report.fall_spots.empty());
    int counted = 0;
    for (const FallSpot& s : f.report.fall_spots) counted += s.count;
    EXPECT_EQ(falls, counted);

    // The rail leaves the elevator's top exit (x 4.57, y 9.75) and ends 4 further along -x,
    // 0.5 lower.
    const FallSpot& main =
        *std::max_element(f.report.fall_spots.begin(), f.report.fall_spots.end(),
                          [](const FallSpot& a, const FallSpot& b) { return a.count < b.count; });
    EXPECT_GT(main.position.y, 8.0f) << "near the rail end, high above the ground";
    EXPECT_NEAR(0.57f, main.position.x, 0.3f);
    EXPECT_NEAR(-3.0f, main.position.z, 0.3f);
}

TEST(CourseCheck, CancelStopsAtOnceAndAnotherRunStartsClean) {
    CourseCheck check;
    check.start(map4(), 9, 1000.0);
    check.cancel();
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(check.figures().has_value());

    // A run that waits to keep its pace wakes for the cancel (the whole run would take 40 s).
    check.start(map4(), 9, 1000.0);
    while (!check.figures()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t0 = std::chrono::steady_clock::now();
    check.cancel();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(check.figures().has_value());

    check.set_max_speed(0.0);
    check.start(small_loop(), 1, 5.0);
    const CourseCheck::Figures f = wait_for_end(check);
    EXPECT_TRUE(f.done);
    EXPECT_EQ(1u, f.report.balls.size());
}

// A run keeps to its speed in real time, so a check takes no more than its share of a core.
TEST(CourseCheck, KeepsToItsSpeed) {
    CourseCheck check;
    check.set_max_speed(20.0);
    const auto t0 = std::chrono::steady_clock::now();
    check.start(small_loop(), 1, 10.0);
    const CourseCheck::Figures f = wait_for_end(check);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_TRUE(f.done);
    EXPECT_GE(took, 0.45) << "10 simulated seconds at 20 per second";
}

// A slice takes what the frame's own work (the last frame's, less its slice) leaves of
// kFrameSeconds, so the frame keeps to it whatever the slice cost before.
TEST(CourseCheck, ASliceTakesWhatTheFrameLeaves) {
    struct Case {
        double frame_work, last_slice, slice;
    };
    const Case cases[] = {
        {0.0, 0.0, CourseCheck::kSliceSeconds},  // not known: a manual clock
        {0.004, 0.0, 0.010},
        {0.012, 0.008, 0.010},  // the same frame with its slice
        {0.130, 0.125, 0.009},  // the last slice built the course
        {0.001, 0.0, CourseCheck::kMaxSliceSeconds},
        {0.030, 0.002, CourseCheck::kMinSliceSeconds},  // a frame too slow already
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.slice, CourseCheck::slice_for(c.frame_work, c.last_slice), 1e-9)
            << c.frame_work << " with a slice of " << c.last_slice;
    }
}

TEST(CourseCheck, ACourseTheDocumentCannotHoldIsAnErrorNotARun) {
    CourseLists c = small_loop();
    c.rails[0][1]->point.x = std::numeric_limits<float>::infinity();
    CourseCheck check;
    check.start(c, 2);
    EXPECT_FALSE(check.running());
    const std::optional<CourseCheck::Figures> f = check.figures();
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->done);
    EXPECT_NE("", f->error);
}

// Everything the panel and the marks show, to the last bit.
void expect_same_figures(const CourseCheck::Figures& want, const CourseCheck::Figures& got) {
    EXPECT_EQ(want.done, got.done);
    EXPECT_EQ(want.error, got.error);
    EXPECT_EQ(want.report.seconds, got.report.seconds);
    EXPECT_EQ(want.report.rail_pieces, got.report.rail_pieces);
    EXPECT_EQ(describe(want.report), describe(got.report));
    ASSERT_EQ(want.report.balls.size(), got.report.balls.size());
    for (size_t i = 0; i < want.report.balls.size(); ++i) {
        EXPECT_EQ(want.report.balls[i].longest_without_progress,
                  got.report.balls[i].longest_without_progress);
        EXPECT_EQ(want.report.balls[i].longest_stall_at, got.report.balls[i].longest_stall_at);
    }
    ASSERT_EQ(want.report.fall_spots.size(), got.report.fall_spots.size());
    for (size_t i = 0; i < want.report.fall_spots.size(); ++i) {
        EXPECT_EQ(want.report.fall_spots[i].position, got.report.fall_spots[i].position);
        EXPECT_EQ(want.report.fall_spots[i].count, got.report.fall_spots[i].count);
    }
}

CourseCheck::Figures checked(CourseCheck::Mode mode, const CourseLists& course, int balls,
                             double seconds, eng::WorkerFactory worker = {}) {
    CourseCheck check(mode, std::move(worker));
    check.set_max_speed(0.0);
    check.start(course, balls, seconds);
    return wait_for_end(check);
}

// In a worker (a browser's Web Worker; a thread behind the same messages here) the run
// gives the figures a thread gives, carried over as text.
TEST(CourseCheck, AWorkerGivesTheFiguresOfAThread) {
    const SameCase cases[] = {{"small_loop_two_balls", small_loop, 2, 30.0},
                              {"open_end_falls", open_end, 4, 20.0}};
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CourseLists course = c.course();
        const CourseCheck::Figures want =
            checked(CourseCheck::Mode::Thread, course, c.balls, c.seconds);
        ASSERT_TRUE(want.done);
        expect_same_figures(want, checked(CourseCheck::Mode::Worker, course, c.balls, c.seconds));
    }
}

// A new run while the worker is still busy with steps of the old one: nothing of the old
// run reaches the figures (nine balls there, one here).
TEST(CourseCheck, AWorkersAnswersOfACancelledRunAreDropped) {
    CourseCheck check(CourseCheck::Mode::Worker);
    check.set_max_speed(0.0);
    check.start(map4(), 9, 1000.0);
    while (!check.figures()) check.pump();
    check.cancel();
    for (int i = 0; i < 50; ++i) {
        check.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(check.figures().has_value());

    check.start(map4(), 9, 1000.0);
    while (!check.figures()) check.pump();
    check.start(small_loop(), 1, 5.0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (check.running() && std::chrono::steady_clock::now() < give_up) {
        check.pump();
        if (const auto f = check.figures()) {
            ASSERT_EQ(1u, f->report.balls.size());
        }
    }
    ASSERT_FALSE(check.running());
    EXPECT_EQ(CourseCheck::Mode::Worker, check.mode());
    expect_same_figures(checked(CourseCheck::Mode::Thread, small_loop(), 1, 5.0), *check.figures());
}

// The real worker with a fault put into its messages.
eng::WorkerFactory faulty(
    std::function<std::string(const eng::WorkerHandler&, std::string)> fault) {
    return [fault] {
        eng::WorkerHandler real = check_worker::make_handler();
        return [real, fault](const std::string& request) { return fault(real, request); };
    };
}

bool is_step(const std::string& request) {
    return nlohmann::json::parse(request).contains("step");
}

struct FaultCase {
    const char* name;
    eng::WorkerFactory worker;
    bool falls_back;  // to slices, with the figures of a sound run; else an error is shown
};

// A worker of another version that cannot read the document says so in the figures; a
// worker that does not load, dies (a throw here, a crash in a browser) or answers nonsense
// hands the run to the slices, which finish it: the check never hangs.
TEST(CourseCheck, AFaultyWorkerEndsInAnErrorOrInSlices) {
    const FaultCase cases[] = {
        {"does_not_load",
         []() -> eng::WorkerHandler { throw std::runtime_error("rollway-check.wasm: 404"); }, true},
        {"refuses_the_document", faulty([](const eng::WorkerHandler& real, std::string request) {
             nlohmann::json j = nlohmann::json::parse(request);
             if (j.contains("start")) j["start"]["document"] = "<course version=\"99\">";
             return real(j.dump());
         }),
         false},
        {"dies_in_its_third_step",
         faulty([steps = 0](const eng::WorkerHandler& real, std::string request) mutable {
             if (is_step(request) && ++steps == 3) throw std::runtime_error("out of memory");
             return real(request);
         }),
         true},
        {"answers_nonsense", faulty([](const eng::WorkerHandler& real, std::string request) {
             const std::string answer = real(request);
             return is_step(request) ? std::string("{\"figures\": 1}") : answer;
         }),
         true},
    };
    const CourseCheck::Figures sound = checked(CourseCheck::Mode::Thread, small_loop(), 2, 10.0);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        CourseCheck check(CourseCheck::Mode::Worker, c.worker);
        check.set_max_speed(0.0);
        check.start(small_loop(), 2, 10.0);
        const CourseCheck::Figures f = wait_for_end(check);
        EXPECT_TRUE(f.done);
        if (c.falls_back) {
            EXPECT_EQ(CourseCheck::Mode::Sliced, check.mode());
            expect_same_figures(sound, f);
        } else {
            EXPECT_EQ(CourseCheck::Mode::Worker, check.mode());
            EXPECT_NE(std::string::npos, f.error.find("cannot be stored")) << f.error;
        }
    }
}

}  // namespace
}  // namespace game::test
