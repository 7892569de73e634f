#include "game/model/ModelStorage.h"

#include "engine/core/Engine.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"

namespace game {

void attach_model_storage(eng::Engine& engine) {
    CourceData::set_folder(engine.data_dir());
    SaveData::attach(engine.prefs(), engine.clock());
}

}  // namespace game
