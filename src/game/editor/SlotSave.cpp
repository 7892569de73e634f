/*
 * Places the centred 4:3 thumbnail on the screen and saves a course's record and picture through
 * one write_slot call.
 */
#include "game/editor/SlotSave.h"

#include <string>

#include "engine/render/image/Image.h"
#include "game/model/CourceData.h"
#include "game/model/SlotWrite.h"

namespace game {

eng::Rect thumbnail_area(int screen_width, int screen_height) {
    // A 1280 by 720 screen gives w = 960 and x = 160; 600 by 720 gives x = -180.
    const int w = 4 * screen_height / 3;
    const int x = (screen_width - w) / 2;
    return eng::Rect{static_cast<float>(x), 0.0f, static_cast<float>(w),
                     static_cast<float>(screen_height)};
}

std::filesystem::path thumbnail_path(int slot) {
    return CourceData::thumbnail_path(slot);
}

void write_course_slot(int slot, const eng::Image& thumbnail, const RailCommandList& cmd,
                       const RailVertexLists& vert_list, const RailCameraList& cam_list) {
    // The record and the JPEG are both built before write_slot starts, so a failure in either
    // touches no file.
    write_slot(slot, CourceData::from_lists(slot, cmd, vert_list, cam_list),
               eng::encode_jpeg(thumbnail));
}

}  // namespace game
