#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/construct/CourseBudget.h"
#include "game/model/CourseLists.h"

namespace game::recovery {

// The editor keeps the course under edit in one file of the data folder while it holds
// changes, so a crash, a kill or a flat battery costs at most the last second. The file is
// JSON: the course as its slot document would hold it (the document writer's text), the slot
// it came from (-1 for a course never saved), the slot's name and the changed mark.

// What a recovery file brings back.
struct Recovered {
    int slot = -1;
    std::string name;
    bool changed = true;
    LoadedCourse course;
};

// Larger files are not read: a course at the document limit with its escaping fits twice.
inline constexpr std::uintmax_t kMaxFileBytes = 8u * 1024u * 1024u;

// data folder/recovery.json, and where a file that does not read is set aside.
std::filesystem::path file_path();
std::filesystem::path aside_path();

// The file's text for a course (offsets, as the editor holds it). Pure: runs on any thread.
std::string file_text(int slot, std::string_view name, bool changed, const CourseLists& course);

// The course in a file's text: the document's reading rules, then the cost check. None, with
// the reason in `why`, for text that is not such a file or a course the game would refuse.
std::optional<Recovered> from_text(std::string_view text, std::string* why = nullptr);
// The same for the file; also none for a file over kMaxFileBytes or one that cannot be read.
std::optional<Recovered> read_file(const std::filesystem::path& path, std::string* why = nullptr);

// Writes the text through a temporary file and a rename; throws std::runtime_error.
void write(const std::filesystem::path& path, std::string_view text);
// Renames the file to aside_path(), replacing an older one; true when it went.
bool set_aside(const std::filesystem::path& path, const std::filesystem::path& aside);
// Removes the file when it is there.
void remove(const std::filesystem::path& path);

}  // namespace game::recovery
