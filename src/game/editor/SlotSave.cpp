#include "game/editor/SlotSave.h"

#include <array>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/render/image/Image.h"
#include "game/model/CourceData.h"

namespace game {

eng::Rect thumbnail_area(int screen_width, int screen_height) {
    const int w = 4 * screen_height / 3;
    const int x = (screen_width - w) / 2;
    return eng::Rect{static_cast<float>(x), 0.0f, static_cast<float>(w),
                     static_cast<float>(screen_height)};
}

std::filesystem::path thumbnail_path(int slot) {
    return CourceData::folder() / ("slot" + std::to_string(slot) + ".jpg");
}

void write_course_slot(int slot, const eng::Image& thumbnail, const RailCommandList& cmd,
                       const RailVertexLists& vert_list, const RailCameraList& cam_list) {
    const std::string document =
        CourceData::to_document(CourceData::from_lists(slot, cmd, vert_list, cam_list));
    const std::string jpeg = eng::encode_jpeg(thumbnail);
    const std::array<eng::FileBytes, 2> files{
        eng::FileBytes{CourceData::slot_path(slot), document},
        eng::FileBytes{thumbnail_path(slot), jpeg},
    };
    eng::write_files_atomically(files);
}

}  // namespace game
