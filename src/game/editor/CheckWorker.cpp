/*
 * Turns check requests and figures into JSON text and back, and answers requests on the worker's
 * side. A request with "start" builds the run and gets an empty answer unless that fails; each
 * later step request advances it and returns figures, and the run is released after the last ones
 * or an error. The report's records travel as plain arrays, so report_json and read_report must
 * agree on every position. Each message carries the run's id, by which both sides drop what
 * belongs to a replaced run.
 */
#include "game/editor/CheckWorker.h"

#include <exception>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace game::check_worker {

namespace {

using nlohmann::json;

// Numbers travel as JSON numbers, which keep every double exactly (and so every float);
// a NaN, which JSON cannot hold, travels as null and comes back as one.
double number(const json& j) {
    return j.is_number() ? j.get<double>() : std::numeric_limits<double>::quiet_NaN();
}
float number_f(const json& j) {
    return static_cast<float>(number(j));
}

json vec(eng::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}
eng::Vec3 vec_at(const json& a, size_t i) {
    return {number_f(a.at(i)), number_f(a.at(i + 1)), number_f(a.at(i + 2))};
}

json report_json(const SimulationReport& r) {
    json balls = json::array();
    for (const BallRecord& b : r.balls) {
        // Positions 0 to 5 hold these values and 6 to 8 the stall position, matching the indexes
        // in read_report.
        json row = {b.laps,         b.top_exits, b.falls, b.rests, b.longest_without_progress,
                    b.last_progress};
        for (const json& c : vec(b.longest_stall_at)) row.push_back(c);
        balls.push_back(std::move(row));
    }
    json splitters = json::array();
    for (const SplitterRecord& s : r.splitters) {
        // The position takes 0 to 2, so the two exit counts land at 3 and 4.
        json row = vec(s.position);
        row.push_back(s.exit_count[0]);
        row.push_back(s.exit_count[1]);
        splitters.push_back(std::move(row));
    }
    json spots = json::array();
    for (const FallSpot& s : r.fall_spots) {
        json row = vec(s.position);
        row.push_back(s.count);
        spots.push_back(std::move(row));
    }
    return {{"seconds", r.seconds},
            {"rail_pieces", r.rail_pieces},
            {"balls", std::move(balls)},
            {"splitters", std::move(splitters)},
            {"fall_spots", std::move(spots)}};
}

// A missing key or a short row throws a json exception, which read_answer turns into its own
// error.
SimulationReport read_report(const json& j) {
    SimulationReport r;
    r.seconds = number(j.at("seconds"));
    r.rail_pieces = j.at("rail_pieces").get<size_t>();
    for (const json& row : j.at("balls")) {
        BallRecord b;
        b.laps = row.at(0).get<int>();
        b.top_exits = row.at(1).get<int>();
        b.falls = row.at(2).get<int>();
        b.rests = row.at(3).get<int>();
        b.longest_without_progress = number(row.at(4));
        b.last_progress = number(row.at(5));
        b.longest_stall_at = vec_at(row, 6);
        r.balls.push_back(b);
    }
    for (const json& row : j.at("splitters")) {
        SplitterRecord s;
        s.position = vec_at(row, 0);
        s.exit_count[0] = row.at(3).get<int>();
        s.exit_count[1] = row.at(4).get<int>();
        r.splitters.push_back(s);
    }
    for (const json& row : j.at("fall_spots")) {
        r.fall_spots.push_back({vec_at(row, 0), row.at(3).get<int>()});
    }
    return r;
}

std::string error_answer(std::uint64_t run, const std::string& error) {
    return json{{"run", run}, {"error", error}}.dump();
}

class Worker {
  public:
    std::string answer(const std::string& text) {
        // Malformed text or a missing run id throws out of here, since without an id no answer
        // could name its run.
        const json request = json::parse(text);
        const std::uint64_t run = request.at("run").get<std::uint64_t>();
        if (request.contains("start")) return start(run, request.at("start"));
        // Steps of a run that was replaced or ended in an error have no answer.
        if (run != run_ || !check_) return {};
        try {
            const CheckFigures f = check_->step();
            json a = {{"run", run}, {"done", f.done}, {"report", report_json(f.report)}};
            // The figures are already copied into the answer, so the finished simulation can go;
            // further steps of this run get an empty answer.
            if (f.done) check_.reset();
            return a.dump();
        } catch (const std::exception& e) {
            check_.reset();
            return error_answer(run, e.what());
        }
    }

  private:
    std::string start(std::uint64_t run, const json& start) {
        run_ = run;
        // The old run is released before the new one is built, so a failed start leaves no check
        // and later step requests go unanswered.
        check_.reset();
        try {
            check_ = std::make_unique<CheckRun>(
                read_check_document(start.at("document").get<std::string>()),
                start.at("balls").get<int>(), number(start.at("seconds")));
        } catch (const std::exception& e) {
            return error_answer(run, e.what());
        }
        // Success is silent; the first figures come with the first step.
        return {};
    }

    std::uint64_t run_ = 0;
    std::unique_ptr<CheckRun> check_;
};

}  // namespace

std::string start_request(std::uint64_t run, int balls, double seconds,
                          const std::string& document) {
    return json{{"run", run},
                {"start", {{"balls", balls}, {"seconds", seconds}, {"document", document}}}}
        .dump();
}

std::string step_request(std::uint64_t run) {
    return json{{"run", run}, {"step", true}}.dump();
}

Answer read_answer(const std::string& text) {
    try {
        const json j = json::parse(text);
        Answer a;
        a.run = j.at("run").get<std::uint64_t>();
        if (j.contains("error")) {
            // An error ends the run, so done is set although the message carries no such key.
            a.figures.done = true;
            a.figures.error = j.at("error").get<std::string>();
            return a;
        }
        a.figures.done = j.at("done").get<bool>();
        a.figures.report = read_report(j.at("report"));
        return a;
    } catch (const json::exception& e) {
        // Callers thus get one standard error type for text that is not JSON, lacks a key or holds
        // the wrong type.
        throw std::runtime_error(std::string("the check's worker gave no figures: ") + e.what());
    }
}

eng::WorkerHandler make_handler() {
    // Copies of the handler share this one Worker, so the run survives between requests.
    auto worker = std::make_shared<Worker>();
    return [worker](const std::string& request) { return worker->answer(request); };
}

}  // namespace game::check_worker
