/*
 * Keeps one committed course between two stacks of deep copies: a commit pushes the old state onto
 * undo_, and undo and redo pass states across through swap_in. The length of undo_ doubles as the
 * position in the history, so saved_ has to shift whenever steps leave its front.
 */
#include "game/editor/CourseHistory.h"

#include <utility>

namespace game {

namespace {

CourseSnapshot copy_of(const CourseSnapshot& s) {
    return {deep_copy(s.course), s.rail_cam_current};
}

}  // namespace

void CourseHistory::reset(const CourseSnapshot& current, bool saved) {
    committed_ = copy_of(current);
    undo_.clear();
    redo_.clear();
    saved_ = saved ? std::optional<std::size_t>(0) : std::nullopt;
}

bool CourseHistory::commit(const CourseSnapshot& current) {
    if (same_course(committed_.course, current.course)) {
        committed_.rail_cam_current = current.rail_cam_current;
        return false;
    }
    // This has to precede the push. With the save at 3 steps and two undone, undo_ holds 1, and 3
    // > 1 drops the marker; otherwise this commit and one more would reach 3 and a different
    // course would pass as saved.
    if (saved_ && *saved_ > undo_.size()) saved_.reset();  // the saved state was a redo step
    redo_.clear();
    undo_.push_back(std::exchange(committed_, copy_of(current)));
    trim();
    return true;
}

bool CourseHistory::undo(CourseSnapshot& current) {
    return swap_in(undo_, redo_, current);
}

bool CourseHistory::redo(CourseSnapshot& current) {
    return swap_in(redo_, undo_, current);
}

bool CourseHistory::swap_in(std::vector<CourseSnapshot>& from, std::vector<CourseSnapshot>& to,
                            CourseSnapshot& current) {
    if (from.empty()) return false;
    to.push_back(std::exchange(committed_, std::move(from.back())));
    from.pop_back();
    current = copy_of(committed_);
    return true;
}

void CourseHistory::mark_saved() {
    saved_ = undo_.size();
}

std::size_t CourseHistory::bytes() const {
    std::size_t total = course_bytes(committed_.course);
    for (const CourseSnapshot& s : undo_) total += course_bytes(s.course);
    for (const CourseSnapshot& s : redo_) total += course_bytes(s.course);
    return total;
}

void CourseHistory::trim() {
    std::size_t total = bytes();
    while (undo_.size() > 1 && (undo_.size() + redo_.size() > kMaxSteps || total > kMaxBytes)) {
        total -= course_bytes(undo_.front().course);
        undo_.erase(undo_.begin());
        // Positions move down with the dropped step: a save at 5 becomes 4, while one at 0 was the
        // dropped state itself.
        if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
    }
}

}  // namespace game
