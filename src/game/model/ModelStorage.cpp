#include "game/model/ModelStorage.h"

#include "engine/core/Engine.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"

namespace game {

void attach_model_storage(eng::Engine& engine) {
    CourceData::set_folder(engine.data_dir());
    // Through the engine, since set_clock may swap the clock after this.
    SaveData::attach(engine.prefs(), [&engine]() -> const eng::Clock& { return engine.clock(); });
}

}  // namespace game
