#pragma once

#include "engine/render/Renderer.h"

namespace eng {

// Headless rendering: no pixels on a screen, but render targets hold the clear colour of
// the camera that drew into them, so capture and read-back behave as in a real build.
class NullRenderer : public Renderer {
  public:
    NullRenderer(int screen_width, int screen_height)
        : width_(screen_width), height_(screen_height) {}

    bool is_null() const override { return true; }
    int screen_width() const override { return width_; }
    int screen_height() const override { return height_; }
    void render_camera(Camera& camera) override;
    void read_pixels(int x, int y, int width, int height, Image& into, int dest_x,
                     int dest_y) override;

  private:
    int width_;
    int height_;
};

}  // namespace eng
