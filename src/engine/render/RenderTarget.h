#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// An off-screen image a camera can draw into: 8-bit RGBA colour and a depth buffer. The
// renderer that draws into it keeps its own storage (a framebuffer in GL builds, plain
// memory in the null renderer) behind `Backing`.
class RenderTarget {
  public:
    RenderTarget(int width, int height, int depth_bits = 24);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth_bits() const { return depth_bits_; }

    // Renderer-side storage; created on first use by the renderer that draws.
    struct Backing {
        virtual ~Backing() = default;
    };
    Backing* backing() const { return backing_.get(); }
    void set_backing(std::unique_ptr<Backing> b) { backing_ = std::move(b); }

  private:
    int width_;
    int height_;
    int depth_bits_;
    std::unique_ptr<Backing> backing_;
};

}  // namespace eng
