#pragma once

// What every benchmark may need: a data folder of its own and the built-in course.

#include <filesystem>

#include "engine/math/Vec3.h"
#include "engine/platform/TextResources.h"
#include "game/model/CourseLists.h"
#include "game/model/CourseScript.h"
#include "game/model/RailVertex.h"

namespace bench {

// A data folder under the temporary directory that starts empty on every run.
inline std::filesystem::path fresh_dir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// The built-in course map4 as the builder takes it, with its banks read as a fresh program
// reads them (the script reader carries the last bank over from one read to the next).
inline game::CourseLists map4() {
    game::CourseLists c;
    game::RailVertex::prev_bank = eng::Vec3::zero();
    game::load_course_script(eng::TextResources{}, "map4", c.commands, c.rails, c.cameras);
    return c;
}

}  // namespace bench
