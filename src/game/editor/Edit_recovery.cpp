#include <memory>
#include <string>

#include "engine/core/Background.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/editor/CourseRecovery.h"
#include "game/editor/Edit.h"
#include "game/model/SaveData.h"
#include "game/play/PlaySearch.h"
#include "game/ui/CanvasDialog.h"
#include "game/ui/CanvasDialogSave.h"

// The recovery file: while the course under edit holds changes (the changed mark is on), it
// is written after every history step, at most once a second, away from the frame (the
// frame thread only copies the lists). A clean way out takes it away, as does every state
// with nothing left to lose (a save, New, a load). The editor's start offers what it finds.

namespace game {

namespace {

constexpr double kRecoveryInterval = 1.0;  // seconds between two writes at most

// The engine's first editor has looked for a file. Later editors of the same run do not ask
// again: the file can only be one of this run, which the editor left without a clean way out.
struct RecoveryLooked {};

}  // namespace

void Edit::recovery_note() {
    if (recovery_state_ == RecoveryState::Armed) recovery_due_ = true;
}

void Edit::recovery_update() {
    switch (recovery_state_) {
        case RecoveryState::Unread:
            if (engine().find<RecoveryLooked>()) {
                // A file of this run is no crash's: it follows this editor's changes.
                recovery_state_ = RecoveryState::Armed;
                recovery_on_disk_ = true;
                return;
            }
            // Asked once nothing else is open over the editor (a start-up notice, a refused
            // slot's message), so two message boxes never take each other's place.
            if (!editor_alone()) return;
            engine().add<RecoveryLooked>(std::make_unique<RecoveryLooked>());
            recovery_offer();
            return;
        case RecoveryState::Asked:
        case RecoveryState::Off:
            return;
        case RecoveryState::Armed:
            break;
    }
    if (!course_edit_flag) {
        // Nothing to lose: the slot holds the course, or there is none to keep.
        recovery_due_ = false;
        if (recovery_on_disk_) recovery_post_removal();
        return;
    }
    if (!recovery_due_ || (recovery_job_ && *recovery_job_)) return;
    const double now = engine().time().real_time_since_startup();
    if (recovery_on_disk_ && now - recovery_written_at_ < kRecoveryInterval) return;
    recovery_due_ = false;
    recovery_written_at_ = now;
    recovery_on_disk_ = true;

    // A copy that shares nothing with the editor's lists; the text is made in the job.
    auto course = std::make_shared<CourseLists>(
        deep_copy(CourseLists{rail_command, rail_vertex_list, rail_cam}));
    const int slot = current_save_slot;
    const std::string name =
        slot >= 0 && slot < CanvasDialogSave::EXPORT_SLOT ? SaveData::course_name_get(slot) : "";
    const bool changed = course_edit_flag;
    const auto path = recovery::file_path();
    auto busy = std::make_shared<bool>(true);
    recovery_job_ = busy;
    engine().background().post(
        [course, slot, name, changed, path] {
            try {
                recovery::write(path, recovery::file_text(slot, name, changed, *course));
            } catch (const std::exception& e) {
                eng::log().warning(std::string("Edit: the recovery file was not written: ") +
                                   e.what());
            }
        },
        [busy] { *busy = false; });
}

void Edit::recovery_post_removal() {
    recovery_on_disk_ = false;
    recovery_due_ = false;
    // Queued behind any write still under way, so that write cannot bring the file back.
    const auto path = recovery::file_path();
    engine().background().post([path] { recovery::remove(path); });
}

void Edit::recovery_leave() {
    if (recovery_state_ == RecoveryState::Armed) recovery_post_removal();
    recovery_state_ = RecoveryState::Off;
}

void Edit::recovery_offer() {
    const auto path = recovery::file_path();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        recovery_state_ = RecoveryState::Armed;
        return;
    }
    std::string why;
    std::optional<recovery::Recovered> found = recovery::read_file(path, &why);
    if (!found) {
        // Never loaded blindly, and not offered again on the next start.
        eng::log().warning("Edit: recovery file refused: " + why);
        const bool kept = recovery::set_aside(path, recovery::aside_path());
        recovery_state_ = RecoveryState::Armed;
        CanvasDialog::DialogNotice(
            engine(),
            "The course you were editing could not be restored.\n" + why +
                (kept ? ".\nIt was kept as " + recovery::aside_path().filename().string() +
                            " in the data folder."
                      : "."));
        return;
    }
    recovery_state_ = RecoveryState::Asked;
    auto recovered = std::make_shared<recovery::Recovered>(std::move(*found));
    eng::Engine& e = engine();
    CanvasDialog::DialogParam(
        e, "Restore the course you were editing?",
        [&e, recovered] {
            if (auto* edit = find_in_scenes<Edit>(e, "Script")) edit->recovery_restore(*recovered);
        },
        [&e] {
            if (auto* edit = find_in_scenes<Edit>(e, "Script")) edit->recovery_decline();
        },
        nullptr);
}

void Edit::recovery_restore(recovery::Recovered& r) {
    piece_leave();
    editpoint_leave();
    rail_command = std::move(r.course.commands);
    rail_vertex_list = std::move(r.course.rails);
    rail_cam = std::move(r.course.cameras);
    if (rail_cam.empty()) rail_cam.push_back(std::make_shared<RailCamera>());
    current_save_slot = r.slot;
    if (r.slot >= 0 && r.slot < CanvasDialogSave::EXPORT_SLOT && !r.name.empty()) {
        SaveData::course_name_set(r.slot, r.name);
    }
    if (r.slot >= 0) SaveData::savedata_current_course(r.slot);
    // Whatever the mark said, what comes back is not what its slot holds.
    course_edit_flag = true;
    edit_rend();
    editmode_for_open_end();
    history_reset(false);
    recovery_state_ = RecoveryState::Armed;
    recovery_on_disk_ = true;  // the file holds this course already
    recovery_written_at_ = engine().time().real_time_since_startup();
}

void Edit::recovery_decline() {
    recovery::remove(recovery::file_path());
    recovery_state_ = RecoveryState::Armed;
    recovery_on_disk_ = false;
}

}  // namespace game
