#pragma once

#include <filesystem>

#include "engine/math/Rect.h"
#include "game/model/CourseLists.h"

namespace eng {
class Image;
}

namespace game {

// The thumbnail's part of a full-screen picture, in pixels from the bottom-left: 4:3 at the
// full height, centred. On a screen narrower than 4:3 it reaches past both sides, which the
// capture fills with black.
eng::Rect thumbnail_area(int screen_width, int screen_height);

// folder/slot<N>.jpg, beside the slot's document.
std::filesystem::path thumbnail_path(int slot);

// Writes the course as slot `slot`'s document and `thumbnail` as its JPEG, all or nothing
// (write_slot): when anything cannot be written both old files stay as they were and
// std::runtime_error gives the reason.
void write_course_slot(int slot, const eng::Image& thumbnail, const RailCommandList& cmd,
                       const RailVertexLists& vert_list, const RailCameraList& cam_list);

}  // namespace game
