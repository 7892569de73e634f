/*
 * Answers the game's host requests on a desktop by combining file work with an optional UI.
 * Requests that need the player pass a callback to the UI, and that callback posts the result to
 * the message bus under the node and method the caller gave. The file work of export and import
 * sits in two const methods that report failures through an Outcome, leaving their callers to log,
 * show or post it. `ui_` may be null and is checked before each use.
 */
#include "engine/host/DesktopHostBridge.h"

#include <stdexcept>
#include <system_error>

#include "engine/core/MessageBus.h"
#include "engine/host/DesktopHostUi.h"
#include "engine/host/ExchangeFolder.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Slot 3 with ".xml" gives "slot3.xml" inside `directory`; the thumbnail differs only in its
// extension.
fs::path slot_file(const fs::path& directory, int32_t slot, const char* ext) {
    return directory / ("slot" + std::to_string(slot) + ext);
}

std::string quoted(const fs::path& p) {
    return "\"" + p.filename().string() + "\"";
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(MessageBus& messages, Log& log, fs::path exchange_dir)
    : messages_(messages), log_(log), exchange_dir_(std::move(exchange_dir)) {}

void DesktopHostBridge::consent_exec(const std::string& node, const std::string& method) {
    if (!ui_) {
        // Nobody to ask: the choice that shares the least.
        log_.warning("consent: no dialog available, using non-personalised ads");
        messages_.post(node, method, "1");
        return;
    }
    // The answer may come after this call returns, so `node` and `method` are captured by value.
    // The bridge itself is captured by pointer and must outlive the open question.
    ui_->ask_consent([this, node, method](bool personalised) {
        messages_.post(node, method, personalised ? "2" : "1");
    });
}

void DesktopHostBridge::consent_reset() {
    // The game keeps the answer; the desktop host only has to stop asking an old question.
    if (ui_) ui_->close_consent();
}

DesktopHostBridge::Outcome DesktopHostBridge::export_slot(const fs::path& directory,
                                                          int32_t slot) const {
    Outcome out;
    const fs::path document = slot_file(directory, slot, ".xml");
    std::error_code ec;
    // With `ec` passed, a missing or unreachable file reads as "not a regular file" instead of
    // throwing.
    if (slot < 0 || !fs::is_regular_file(document, ec)) {
        out.notice = "There is no saved course to export.";
        return out;
    }
    std::optional<fs::path> thumbnail;
    // The thumbnail is optional: without one the document is exported alone.
    if (const fs::path jpg = slot_file(directory, slot, ".jpg"); fs::is_regular_file(jpg, ec)) {
        thumbnail = jpg;
    }
    const auto& rules = course_rules();
    // The display name is free text, so it goes through safe_file_stem before it becomes part of a
    // path.
    const std::string name =
        rules.display_name ? rules.display_name(slot) : "slot" + std::to_string(slot);
    try {
        const ExportedFiles files =
            export_course_files(document, thumbnail, exchange_dir_, safe_file_stem(name));
        out.ok = true;
        out.file = files.document;
        // The path comes from the result because the export may have added a number to the stem,
        // as in "name (2).xml".
        out.notice = "Course exported to " + files.document.string();
    } catch (const std::exception& e) {
        out.notice = std::string("Export failed: ") + e.what();
    }
    return out;
}

// Works in the order read, check, write, notify. Each step returns on failure, so the slot's
// document is not touched until the text has been read in full and accepted.
DesktopHostBridge::Outcome DesktopHostBridge::import_file(const fs::path& file,
                                                          const fs::path& directory,
                                                          int32_t slot) const {
    Outcome out;
    out.file = file;
    const std::string unchanged = " Nothing was changed.";
    std::string text;
    const ReadResult read = read_file(file, text, kMaxCourseFileBytes);
    // Tested before the general failure below, so that an oversized file gets its own explanation.
    if (read.status == ReadStatus::TooLarge) {
        out.notice = quoted(file) + " is too large to be a course." + unchanged;
        return out;
    }
    if (!read) {
        out.notice = "Cannot read " + quoted(file) + "." + unchanged;
        return out;
    }
    const auto& rules = course_rules();
    if (!rules.check) {
        out.notice = "Courses cannot be imported here." + unchanged;
        return out;
    }
    // The check returns an empty string to accept, otherwise the reason, which goes into the
    // notice.
    if (const std::string why = rules.check(text); !why.empty()) {
        out.notice = quoted(file) + " is not a course this game can load: " + why + "." + unchanged;
        return out;
    }
    try {
        // The bytes that passed the check are the bytes written, so a file changed in
        // between cannot slip through.
        write_file_atomically(slot_file(directory, slot, ".xml"), text);
    } catch (const std::exception& e) {
        out.notice = std::string("Import failed: ") + e.what() + "." + unchanged;
        return out;
    }
    // Runs only after the write has succeeded, so the rules never record a name for a failed
    // import.
    if (rules.imported) rules.imported(slot, file.filename().string());
    out.ok = true;
    out.notice = "Imported " + quoted(file) + ".";
    return out;
}

void DesktopHostBridge::course_export(const std::string& directory, int32_t slot) {
    const Outcome out = export_slot(directory, slot);
    (out.ok ? log_.info(out.notice) : log_.warning(out.notice));
    if (ui_) ui_->show_notice(out.notice);
}

void DesktopHostBridge::course_import(const std::string& node, const std::string& method,
                                      const std::string& directory, int32_t slot) {
    if (slot < 0) {
        log_.warning("import: no slot " + std::to_string(slot));
        return;
    }
    if (!ui_) {
        log_.warning("import: no chooser available");
        return;
    }
    // `entries` is built from `files` in the same order, so the index the chooser returns is valid
    // for both. The callback keeps its own copy of the list, and a later change in the folder
    // cannot shift the choice.
    auto files = list_course_files(exchange_dir_);
    std::vector<std::string> entries;
    entries.reserve(files.size());
    for (const auto& f : files) entries.push_back(f.filename().string());
    // An empty folder still opens the chooser; the title then tells the player where files are
    // expected.
    const std::string title = files.empty() ? "No course files in " + exchange_dir_.string()
                                            : "Import a course from " + exchange_dir_.string();
    ui_->choose_file(title, entries,
                     [this, files, node, method, directory, slot](std::optional<size_t> chosen) {
                         // Cancel or an index past the end leaves the slot alone and posts
                         // nothing.
                         if (!chosen || *chosen >= files.size()) return;
                         const Outcome out = import_file(files[*chosen], directory, slot);
                         if (!out.ok) {
                             log_.warning(out.notice);
                             if (ui_) ui_->show_notice(out.notice);
                             return;
                         }
                         log_.info(out.notice);
                         // Only a successful import reaches the game as a message; a failed one
                         // ends in the log and a notice.
                         messages_.post(node, method, files[*chosen].filename().string());
                     });
}

void DesktopHostBridge::go_home() {
    if (ui_) ui_->minimise_window();
}

// For text not logged yet; show_logged_notice skips the log so that a line does not appear there
// twice.
void DesktopHostBridge::show_notice(const std::string& text) {
    log_.warning(text);
    show_logged_notice(text);
}

void DesktopHostBridge::show_logged_notice(const std::string& text) {
    if (ui_) ui_->show_notice(text);
}

}  // namespace eng
