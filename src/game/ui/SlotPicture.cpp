#include "game/ui/SlotPicture.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/render/image/Image.h"
#include "game/model/CourceData.h"

namespace game {

SlotPicture SlotPicture::read(int slot) {
    SlotPicture out;
    std::error_code ec;
    out.empty = !std::filesystem::exists(CourceData::slot_path(slot), ec);
    if (out.empty) return out;
    const std::filesystem::path path = CourceData::thumbnail_path(slot);
    if (!std::filesystem::exists(path, ec)) return out;  // saved before thumbnails, or removed
    try {
        out.image = std::make_shared<const eng::Image>(eng::read_jpeg_fit(path, kFitSide));
    } catch (const std::exception& e) {
        eng::log().warning("slot picture not shown: " + path.string() + ": " + e.what());
    }
    return out;
}

}  // namespace game
