/*
 * Builds and copies course commands, each factory filling the fields its type uses and leaving the
 * others at their defaults, so param2 stays null except for an elevator.
 */
#include "game/model/RailCommand.h"

namespace game {

// The copy constructor copies the two shared pointers, not the vectors behind them; to change the
// parameters of one copy alone, give it a new array first.
std::shared_ptr<RailCommand> RailCommand::Clone() const {
    return std::make_shared<RailCommand>(*this);
}

std::shared_ptr<RailCommand> RailCommand::CreateElevator(eng::Vec3 pos, float deg, float mag) {
    auto c = std::make_shared<RailCommand>();
    c->type = RCT_ELEVATOR;
    c->point = pos;
    c->param1 = std::make_shared<std::vector<float>>(std::vector<float>{deg});
    c->param2 = std::make_shared<std::vector<float>>(std::vector<float>{mag});
    return c;
}

std::shared_ptr<RailCommand> RailCommand::CreateSplitter(float mag1, float mag2) {
    auto c = std::make_shared<RailCommand>();
    c->type = RCT_SPLITTER;
    c->param1 = std::make_shared<std::vector<float>>(std::vector<float>{mag1, mag2});
    return c;
}

std::shared_ptr<RailCommand> RailCommand::CreateEnterElevator(float mag) {
    auto c = std::make_shared<RailCommand>();
    c->type = RCT_ENTER;
    c->param1 = std::make_shared<std::vector<float>>(std::vector<float>{mag});
    return c;
}

const char* command_type_name(RailCommand::enumRailCommandType type) {
    switch (type) {
        case RailCommand::RCT_ELEVATOR:
            return "RCT_ELEVATOR";
        case RailCommand::RCT_SPLITTER:
            return "RCT_SPLITTER";
        case RailCommand::RCT_ENTER:
            return "RCT_ENTER";
        // RCT_MAX and any number outside the enum both end here, so the result is never null.
        default:
            return "RCT_MAX";
    }
}

}  // namespace game
