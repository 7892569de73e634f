/*
 * Copies pixel by pixel, turning the rows over on the way and skipping each pixel that either
 * buffer lacks.
 */
#include "engine/render/PixelCopy.h"

#include "engine/render/image/Image.h"

namespace eng {

void copy_bottom_up_rgba(const uint8_t* src, int src_width, int src_height, int x, int y, int width,
                         int height, Image& into, int dest_x, int dest_y) {
    const int channels = into.channels();
    // With y 10 and height 4, row 0 reads source row 13 and row 3 reads row 10.
    for (int row = 0; row < height; ++row) {
        // Row 0 of the rectangle is its top, the highest source row.
        const int sy = y + height - 1 - row;
        const int dy = dest_y + row;
        if (sy < 0 || sy >= src_height || dy < 0 || dy >= into.height()) continue;
        for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            const int dx = dest_x + col;
            if (sx < 0 || sx >= src_width || dx < 0 || dx >= into.width()) continue;
            const uint8_t* s = src + (size_t(sy) * size_t(src_width) + size_t(sx)) * 4;
            uint8_t* d = into.pixel(dx, dy);
            // A three-channel image drops the alpha; the source has four bytes per pixel, so
            // channels must not exceed four.
            for (int c = 0; c < channels; ++c) d[c] = s[c];
        }
    }
}

}  // namespace eng
