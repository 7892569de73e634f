/*
 * Lays out the document before any file is touched, so a failure there leaves the slot alone, then
 * hands picture and document together to a single atomic write.
 */
#include "game/model/SlotWrite.h"

#include <array>
#include <string>

#include "engine/platform/DataFolder.h"
#include "game/model/CourceData.h"

namespace game {

void write_slot(int slot, const CourceData& data, std::optional<std::string_view> jpeg) {
    const std::string document = CourceData::stored_document(data);
    const std::array<eng::FileBytes, 2> files{
        eng::FileBytes{CourceData::thumbnail_path(slot), jpeg.value_or(""), !jpeg},
        eng::FileBytes{CourceData::slot_path(slot), document},
    };
    eng::write_files_atomically(files);
}

}  // namespace game
