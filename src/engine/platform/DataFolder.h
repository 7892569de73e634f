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

// One file of a write that goes all or nothing: its new bytes, or, with `remove`, that it
// is to be gone (a missing file is already gone).
struct FileBytes {
    std::filesystem::path path;
    std::string_view bytes;
    bool remove = false;
};
// Writes every file to a temporary file beside it first; only when all of them are on disk
// are they put in place, in the given order, so the last one is the change that counts:
// order the files so that the one readers go by comes last. Until that last rename has
// succeeded, every file put in place before it has its old version kept aside, and a
// failure anywhere (a full disk, a folder where a file should be) puts every old file back
// and throws std::runtime_error naming the file and the reason. A crash part-way leaves at
// most the earlier files new; the temporary files it leaves behind are ones that
// remove_stale_temporaries knows.
void write_files_atomically(std::span<const FileBytes> files);
// Tries a real write into `dir` (a small file, removed again): empty when it worked, else
// why not. Permission bits alone mislead: root passes them on read-only mounts and /proc.
std::string write_check(const std::filesystem::path& dir);
// Removes from `dir` (not below it) the temporary files that a write of the functions above
// left when the program was stopped part-way: ".<name>.tmp<digits>" and
// ".<name>.old<digits>", regular files last changed at least `min_age` ago (so a write
// still under way in another instance of the program keeps its files). Returns how many
// went; never throws.
int remove_stale_temporaries(const std::filesystem::path& dir,
                             std::filesystem::file_time_type::duration min_age);
// Reads a whole file; std::nullopt-like empty result is signalled by the bool.
bool read_file(const std::filesystem::path& path, std::string& out);

}  // namespace eng
