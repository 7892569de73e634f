#pragma once

#include <string>
#include <string_view>

namespace game {

// The name a course from a file is known by: the file name without its ".xml" (any case),
// held to what the name prompt would take (no control characters, at most
// kCourseNameLimit characters), without the blanks and dots at its ends that no one sees
// in a file name, and with bytes that do not read as UTF-8 shown as U+FFFD. An empty result
// means the file gives no name ("..xml", ".xml").
std::string course_name_from_file(std::string_view file_name);

}  // namespace game
