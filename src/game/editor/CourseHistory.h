#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/model/CourseLists.h"

namespace game {

// What one undo step brings back: the course and which course camera was selected.
// Selections of lines and points are not kept: the editor holds them as indices and checks
// them against the restored course.
struct CourseSnapshot {
    CourseLists course;
    std::int32_t rail_cam_current = 0;
};

// The editor's undo and redo. Every state it keeps is a deep copy of the course data (no
// scene nodes, no text form, which would round to four decimals), owned by the history
// alone, so nothing the editor still points at can reach into it.
//
// The history knows the state the user last committed. After each user action (a whole
// decide, a whole drag) the editor calls `commit`: when the course differs from that state,
// the state becomes an undo step, so a gesture that changed nothing makes none. Undo and
// redo swap the committed state with the top of the other list and hand the editor a fresh
// copy of it.
//
// Memory: at most kMaxSteps undo and redo steps together, and undo steps beyond about
// kMaxBytes of course data are dropped oldest first. The newest step always stays, however
// large the course.
class CourseHistory {
  public:
    static constexpr std::size_t kMaxSteps = 200;
    static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;  // bytes

    // Forgets every step; `current` is the committed state from here on and counts as the
    // saved one (a load, a fresh editor) unless `saved` is false (a course brought back
    // after a crash, which no slot holds).
    void reset(const CourseSnapshot& current, bool saved = true);

    // After a user action: when `current` differs from the committed state, the committed
    // state becomes an undo step, the redo steps go, `current` is committed and true is
    // returned. A camera selection alone is no change.
    bool commit(const CourseSnapshot& current);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }

    // Replace `current` with the state before the last step (after the last undone step),
    // and return true; false, with `current` untouched, when there is none. Changes of
    // `current` that were never committed are dropped.
    bool undo(CourseSnapshot& current);
    bool redo(CourseSnapshot& current);

    // The committed state is what the slot now holds.
    void mark_saved();
    // The committed state is the saved one (undo and redo move away from it and back).
    bool at_saved() const { return saved_ == undo_.size(); }

    std::size_t undo_steps() const { return undo_.size(); }
    std::size_t redo_steps() const { return redo_.size(); }
    // About how many bytes the kept states take.
    std::size_t bytes() const;

  private:
    // Undo and redo are the same move between the two lists: the top of `from` becomes the
    // committed state, which goes on top of `to`.
    bool swap_in(std::vector<CourseSnapshot>& from, std::vector<CourseSnapshot>& to,
                 CourseSnapshot& current);
    void trim();

    CourseSnapshot committed_;
    std::vector<CourseSnapshot> undo_;  // oldest first
    std::vector<CourseSnapshot> redo_;  // the next redo last
    // The number of undo steps at which the committed state is the saved one; none when the
    // saved state has been dropped.
    std::optional<std::size_t> saved_ = 0;
};

}  // namespace game
