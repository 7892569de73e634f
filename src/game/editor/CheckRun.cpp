#include "game/editor/CheckRun.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "game/model/CourceData.h"
#include "game/model/RailVertex.h"

namespace game {

namespace {

constexpr int kAnySlot = 0;  // the document's name only; nothing is written

int frames_of(double seconds) {
    return static_cast<int>(std::lround(seconds / eng::Engine::kFixedFrame));
}

// Reading a document recomputes banks, and a point with a vertical handle takes the bank
// last read from a course script. A fresh program has read none, so the check reads as if
// none had been, and leaves the value to the rest of the run as it found it.
class FreshBank {
  public:
    FreshBank() : saved_(RailVertex::prev_bank) { RailVertex::prev_bank = eng::Vec3::zero(); }
    ~FreshBank() { RailVertex::prev_bank = saved_; }
    FreshBank(const FreshBank&) = delete;
    FreshBank& operator=(const FreshBank&) = delete;

  private:
    eng::Vec3 saved_;
};

}  // namespace

CheckRun::CheckRun(CourseLists course, int balls, double seconds)
    : course_(std::move(course)),
      balls_(std::clamp(balls, 1, 9)),
      total_frames_(frames_of(seconds)) {}

CheckRun::~CheckRun() = default;

bool CheckRun::advance() {
    if (done()) return false;
    if (!sim_) sim_ = std::make_unique<CourseSimulation>(std::move(course_), balls_);
    sim_->run(eng::Engine::kFixedFrame);
    ++frames_done_;
    return frames_done_ % frames_of(kStepSeconds) == 0 || done();
}

CheckFigures CheckRun::step() {
    while (!advance() && !done()) {
    }
    return figures();
}

CheckFigures CheckRun::figures() const {
    CheckFigures f;
    if (sim_) f.report = sim_->report();
    f.done = done();
    return f;
}

double CheckRun::simulated_seconds() const {
    return frames_done_ * static_cast<double>(eng::Engine::kFixedFrame);
}

std::string check_document(const CourseLists& course) {
    return CourceData::to_document(
        CourceData::from_lists(kAnySlot, course.commands, course.rails, course.cameras));
}

CourseLists read_check_document(const std::string& document) {
    std::string why;
    const FreshBank fresh;
    const std::optional<CourceData> read = CourceData::from_document(document, &why);
    if (!read) throw std::runtime_error("the course cannot be stored: " + why);
    return {read->getCommanList(), read->getVertexList(), *read->rail_cam_list};
}

CourseLists stored_form(const CourseLists& course) {
    return read_check_document(check_document(course));
}

}  // namespace game
