#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec3.h"

namespace game {

// A parameter array of a command. nullptr means absent (a splitter has no param2). The
// arrays are shared: `RailCommand::Clone` and the save-file records hand over the same
// array, so writing an element through one holder changes it for all.
using FloatArray = std::shared_ptr<std::vector<float>>;

// One course command: an elevator or a splitter. Shared by reference (std::shared_ptr).
class RailCommand {
  public:
    enum enumRailCommandType : std::int32_t {
        RCT_ELEVATOR = 0,  // point: foot; param1 = [turn about y]; param2 = [top exit handle]
        RCT_SPLITTER = 1,  // point zero; param1 = [handle of exit 0, handle of exit 1]
        RCT_ENTER = 2,     // point zero; param1 = [handle]; never produced, skipped by assembly
        RCT_MAX = 3,
    };

    enumRailCommandType type = RCT_ELEVATOR;
    eng::Vec3 point;
    FloatArray param1;
    FloatArray param2;

    RailCommand() = default;

    // Field-by-field copy that shares param1 and param2 with this command.
    std::shared_ptr<RailCommand> Clone() const;

    static std::shared_ptr<RailCommand> CreateElevator(eng::Vec3 pos, float deg, float mag);
    static std::shared_ptr<RailCommand> CreateSplitter(float mag1, float mag2);
    static std::shared_ptr<RailCommand> CreateEnterElevator(float mag);
};

using RailCommandPtr = std::shared_ptr<RailCommand>;

// The member's name as declared ("RCT_SPLITTER"); "RCT_MAX" for anything else.
const char* command_type_name(RailCommand::enumRailCommandType type);

}  // namespace game
