#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// The persistent data folder: `override_dir` when given, else $XDG_DATA_HOME/rollway,
// else ~/.local/share/rollway (a relative $XDG_DATA_HOME is ignored). Created on first use.
std::filesystem::path resolve_data_dir(const std::filesystem::path& override_dir);
std::filesystem::path ensure_dir(const std::filesystem::path& dir);

// Writes `bytes` to `path` through a temporary file in the same folder and a rename, so a
// failure part-way leaves the old file as it was. Throws std::runtime_error on failure.
// Nothing is written through a link: the temporary file is always a new one, and the rename
// replaces a link in the file's place instead of the file it points to.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// One file of a write that goes all or nothing.
struct FileBytes {
    std::filesystem::path path;
    std::string_view bytes;
};
// Writes every file to a temporary file beside it first; only when all of them are on disk
// are they renamed over the old files, in the given order. A failure while writing leaves
// every old file as it was and throws std::runtime_error naming the file and the reason.
// (A rename failing after an earlier one succeeded, which a full or read-only folder cannot
// cause, would leave the earlier files replaced.)
void write_files_atomically(std::span<const FileBytes> files);
// What a read found in the file's place.
enum class ReadStatus { Ok, Missing, Folder, NotAFile, TooLarge, Failed };
struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;  // in words, for a message: "it is a folder", "it is 5000000 bytes, ..."
    // Not explicit: callers that only ask whether the file was read keep reading as a bool.
    operator bool() const { return status == ReadStatus::Ok; }
};
inline constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

// Reads a whole regular file into `out` (emptied first). A folder, FIFO, device or socket in
// its place is refused at once, never waited on, and so is a file of more than `max_bytes`,
// before it is read.
ReadResult read_file(const std::filesystem::path& path, std::string& out,
                     std::uintmax_t max_bytes = kAnySize);

}  // namespace eng
