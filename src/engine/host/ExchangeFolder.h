#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The folder through which courses leave and enter the app on a desktop: `override_dir`
// when given, else ~/Documents/Rollway.
std::filesystem::path resolve_exchange_dir(const std::filesystem::path& override_dir);

// A player's course name turned into a file name stem that stays inside its folder: path
// separators, control characters and characters other systems refuse become "_", leading
// and trailing dots and blanks go (no "..", no hidden files), long names are cut at a
// character boundary. An empty result becomes `fallback`.
std::string safe_file_stem(std::string_view name, std::string_view fallback = "course");

struct ExportedFiles {
    std::filesystem::path document;
    std::optional<std::filesystem::path> thumbnail;
};

// Copies `document` (and `thumbnail`, when given) into `dir` as "<stem>.xml" and
// "<stem>.jpg", or "<stem> (2).xml" and so on when a name is taken: an existing file is
// never overwritten, even by a race with another program. Creates `dir` when needed.
// Throws std::runtime_error with a message for the player when it cannot.
ExportedFiles export_course_files(const std::filesystem::path& document,
                                  const std::optional<std::filesystem::path>& thumbnail,
                                  const std::filesystem::path& dir, const std::string& stem);

// The ".xml" files of `dir` (any case of the extension, hidden files left out), newest
// first, then by name. A missing folder has none.
std::vector<std::filesystem::path> list_course_files(const std::filesystem::path& dir);

// Imported files larger than this are refused before they are read whole.
inline constexpr std::uintmax_t kMaxCourseFileBytes = 32u * 1024u * 1024u;

}  // namespace eng
