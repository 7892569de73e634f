/*
 * Builds the framebuffers behind an off-screen target: a single-sampled one that is read back and,
 * when more than one sample is asked for, a multisampled one that is drawn into. of() makes them
 * at a target's first use and hands them to the target, which owns them from then on. After
 * drawing into draw_framebuffer(), resolve() has to run before fbo holds the picture.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <stdexcept>

namespace eng {

namespace {

// 0 stands for no depth buffer; 1 to 16 bits give 16, and more give 24 with stencil.
GLenum depth_format(int depth_bits) {
    if (depth_bits <= 0) return 0;
    if (depth_bits <= 16) return GL_DEPTH_COMPONENT16;
    return GL_DEPTH24_STENCIL8;
}

// The new renderbuffers come back through colour and depth; depth is left untouched when
// depth_bits asks for none. With 0 samples the multisample call allocates plain storage.
GLuint make_framebuffer(int width, int height, int depth_bits, int samples, GLuint& colour,
                        GLuint& depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (const GLenum format = depth_format(depth_bits)) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        const GLenum attach =
            format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        throw std::runtime_error("render target framebuffer incomplete");
    }
    return fbo;
}

}  // namespace

GlRenderTarget::GlRenderTarget(int w, int h, int depth_bits, int samples) : width(w), height(h) {
    fbo = make_framebuffer(w, h, depth_bits, 0, colour, depth);
    if (samples > 1) {
        try {
            msaa_fbo = make_framebuffer(w, h, depth_bits, samples, msaa_colour, msaa_depth);
        } catch (const std::runtime_error&) {
            msaa_fbo = 0;  // draw without multisampling
        }
    }
}

// GL ignores the name 0 when deleting, so parts that were never made need no test.
GlRenderTarget::~GlRenderTarget() {
    const GLuint fbos[] = {fbo, msaa_fbo};
    const GLuint rbs[] = {colour, depth, msaa_colour, msaa_depth};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
}

void GlRenderTarget::resolve() const {
    if (!msaa_fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // A multisampled blit cannot scale, so both framebuffers have the same size.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget& GlRenderTarget::of(RenderTarget& target, int samples) {
    // samples counts only at the first call; later calls return the backing as it was made.
    if (auto* b = dynamic_cast<GlRenderTarget*>(target.backing())) return *b;
    auto owned = std::make_unique<GlRenderTarget>(target.width(), target.height(),
                                                  target.depth_bits(), samples);
    GlRenderTarget& ref = *owned;
    target.set_backing(std::move(owned));
    // A fresh target reads back as transparent black until something draws into it.
    glBindFramebuffer(GL_FRAMEBUFFER, ref.fbo);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ref;
}

}  // namespace eng
