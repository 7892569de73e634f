#include <cctype>
#include <string>

#include "engine/log/Log.h"
#include "game/construct/CourseBudget.h"
#include "game/editor/Edit.h"
#include "game/ui/CanvasDialog.h"

// The course's cost while it is edited. Every way a course comes in refuses one that costs
// more than course_cost_check allows, so a course the editor built past it would be lost
// to the player at the next load. Each change is therefore checked on the lists it would
// leave before it is kept, and refused whole: the check costs a fraction of the rebuild
// that follows every accepted change, so it runs per decide, never per drag frame.

namespace game {

std::string Edit::course_over_budget() const {
    return course_cost_check(rail_command, rail_vertex_list, rail_cam);
}

bool Edit::change_within_budget(const std::function<void()>& change, const char* next) {
    // The changes write into shared records as well as the lists, so only a copy that
    // shares nothing brings the course back exactly.
    CourseLists before = deep_copy({rail_command, rail_vertex_list, rail_cam});
    change();
    const std::string why = course_over_budget();
    if (why.empty()) return true;
    rail_command = std::move(before.commands);
    rail_vertex_list = std::move(before.rails);
    rail_cam = std::move(before.cameras);
    budget_refused(why, next);
    return false;
}

void Edit::budget_refused(const std::string& why, const char* next) {
    eng::log().warning("Edit: a change was refused: " + why);
    std::string message =
        "The game could not load the course with this change, so it was not made.\n" + why + ".";
    const size_t first = message.find('\n') + 1;
    message[first] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[first])));
    if (next && *next) message += std::string("\n") + next;
    CanvasDialog::DialogNotice(engine(), std::move(message));
}

}  // namespace game
