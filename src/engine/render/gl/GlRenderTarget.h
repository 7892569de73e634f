#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/render/gl/GlApi.h"

namespace eng {

// A render target's GL storage: a multisampled framebuffer to draw into (when the window
// has multisampling) and a single-sampled one that it resolves into, read back from.
struct GlRenderTarget : RenderTarget::Backing {
    GlRenderTarget(int width, int height, int depth_bits, int samples);
    ~GlRenderTarget() override;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // The framebuffer to draw into.
    GLuint draw_framebuffer() const { return msaa_fbo ? msaa_fbo : fbo; }
    // Copies the multisampled pixels into the readable framebuffer.
    void resolve() const;

    int width;
    int height;
    GLuint fbo = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    GLuint msaa_fbo = 0;
    GLuint msaa_colour = 0;
    GLuint msaa_depth = 0;

    // The backing of `target`, made on first use.
    static GlRenderTarget& of(RenderTarget& target, int samples);
};

}  // namespace eng
