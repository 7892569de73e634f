/*
 * Stands in for drawing by filling a camera's part of its target with the clear colour in plain
 * memory. render_camera writes those bytes and read_pixels copies them into an image; both go
 * through cpu_backing, so either may be the first to touch a target. Rows are stored bottom-up,
 * four bytes to a pixel, as the copy routine expects.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/PixelCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/image/Image.h"

namespace eng {

namespace {

struct CpuBacking : RenderTarget::Backing {
    std::vector<uint8_t> rgba;
};

// A target without a backing, or with one of another kind, gets a new zeroed buffer, so reading
// before any drawing gives zero bytes.
CpuBacking& cpu_backing(RenderTarget& t) {
    auto* b = dynamic_cast<CpuBacking*>(t.backing());
    if (!b) {
        auto owned = std::make_unique<CpuBacking>();
        owned->rgba.assign(size_t(t.width()) * size_t(t.height()) * 4, 0);
        b = owned.get();
        t.set_backing(std::move(owned));
    }
    return *b;
}

}  // namespace

void NullRenderer::render_camera(Camera& camera) {
    ++frame_stats().cameras;
    if (!camera.target) return;
    Color c;
    switch (camera.clear_mode) {
        case ClearMode::Sky:
            c = environment().sky_horizon;
            break;
        case ClearMode::SolidColour:
            c = camera.background;
            break;
        default:
            // Other clear modes keep what the target already holds.
            return;
    }
    RenderTarget& t = *camera.target;
    CpuBacking& b = cpu_backing(t);
    const Rect r = camera.pixel_rect();
    const uint8_t px[4] = {color_byte(c.r), color_byte(c.g), color_byte(c.b), color_byte(c.a)};
    // A partly covered pixel is filled: x from 2.5 to 5.2 gives columns 2 to 5.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = std::min(t.width(), static_cast<int>(std::ceil(r.x_max())));
    const int y1 = std::min(t.height(), static_cast<int>(std::ceil(r.y_max())));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::copy(px, px + 4, &b.rgba[(size_t(y) * size_t(t.width()) + size_t(x)) * 4]);
        }
    }
}

void NullRenderer::read_pixels(int x, int y, int width, int height, Image& into, int dest_x,
                               int dest_y) {
    RenderTarget* t = active_target();
    if (!t) return;  // no screen pixels headless: the image keeps what it had
    const CpuBacking& b = cpu_backing(*t);
    copy_bottom_up_rgba(b.rgba.data(), t->width(), t->height(), x, y, width, height, into, dest_x,
                        dest_y);
}

}  // namespace eng
