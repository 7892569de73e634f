/*
 * Turns a slot number into at most one thumbnail path, then that path into an image or a reason;
 * Found is all that passes between the two steps.
 */
#include "game/ui/SlotPicture.h"

#include <exception>
#include <system_error>

#include "engine/render/image/Image.h"
#include "game/model/CourceData.h"

namespace game {

SlotPicture::Found SlotPicture::find(int slot) {
    Found found;
    // With an error_code, exists returns false on failure instead of throwing, so a slot that
    // cannot be examined counts as empty.
    std::error_code ec;
    found.empty = !std::filesystem::exists(CourceData::slot_path(slot), ec);
    if (found.empty) return found;
    const std::filesystem::path path = CourceData::thumbnail_path(slot);
    // None when saved before thumbnails, or removed.
    if (std::filesystem::exists(path, ec)) found.picture = path;
    return found;
}

SlotPicture SlotPicture::decode(const Found& found) {
    SlotPicture out;
    out.empty = found.empty;
    if (found.empty || found.picture.empty()) return out;
    try {
        out.image = std::make_shared<const eng::Image>(eng::read_jpeg_fit(found.picture, kFitSide));
    } catch (const std::exception& e) {
        out.problem = found.picture.string() + ": " + e.what();
    }
    return out;
}

}  // namespace game
