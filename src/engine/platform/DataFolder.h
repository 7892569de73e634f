#pragma once

#include <filesystem>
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
// Tries a real write into `dir` (a small file, removed again): empty when it worked, else
// why not. Permission bits alone mislead: root passes them on read-only mounts and /proc.
std::string write_check(const std::filesystem::path& dir);
// Reads a whole file; std::nullopt-like empty result is signalled by the bool.
bool read_file(const std::filesystem::path& path, std::string& out);

}  // namespace eng
