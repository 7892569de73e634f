#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/CourseTool.h"

namespace eng {
class TextResources;
}

namespace app {

struct CourseRenderOptions {
    CourseSource source;
    int camera = 0;  // index into the course's cameras
    std::filesystem::path out;
    int width = 1280;
    int height = 720;
    int balls = 9;         // dropped as in play, so the picture shows them on the rails
    float seconds = 5.0f;  // of play before the picture
};

// `rollway course render`: plays the course in the play scene "Main" (in a data folder of
// its own, so the user's slots and settings stay untouched) for `seconds`, then draws it
// from its course camera through the capture path. Returns 0, or 1 after one line on `err`.
int course_render(const CourseRenderOptions& options, const eng::TextResources& resources,
                  std::ostream& out, std::ostream& err);

}  // namespace app
