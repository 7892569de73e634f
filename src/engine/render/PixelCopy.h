#pragma once

#include <cstdint>

namespace eng {

class Image;

// Copies a rectangle of a bottom-up RGBA buffer (as GL reads it) into an image whose rows
// run top-down, cutting whatever falls outside either of them.
void copy_bottom_up_rgba(const uint8_t* src, int src_width, int src_height, int x, int y, int width,
                         int height, Image& into, int dest_x, int dest_y);

}  // namespace eng
