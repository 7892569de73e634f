#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/gl/GlApi.h"

struct ImDrawData;

namespace eng {

class GlProgram;
class TextResources;

// Draws Dear ImGui's draw lists with GL, in place of ImGui's own OpenGL back end. That one
// reads back a score of GL states every frame to put them back afterwards, and in a browser
// each such read waits for the GPU process to finish the frame so far (on a software WebGL,
// most of a frame's time). This one asks GL nothing: it sets what it draws with and leaves
// behind the state the 3D renderer leaves at the end of a camera (see draw()).
class UiGlBackend {
  public:
    // Needs the UI's GL context current and the font atlas built; uploads the atlas (one
    // channel: the coverage) and hands ImGui its texture. Throws std::runtime_error when the
    // shaders do not build.
    explicit UiGlBackend(const TextResources& text);
    ~UiGlBackend();
    UiGlBackend(const UiGlBackend&) = delete;
    UiGlBackend& operator=(const UiGlBackend&) = delete;

    // Draws into the bound framebuffer, whose size in pixels ImGui's display size is. Leaves
    // blending, culling and the scissor test off, the depth test on, no program, no vertex
    // array, texture unit 0 active with no texture, and the viewport over the whole screen.
    void draw(const ImDrawData& data);

  private:
    std::unique_ptr<GlProgram> program_;
    GLuint font_texture_ = 0;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::size_t vertex_capacity_ = 0;  // bytes the buffers hold
    std::size_t index_capacity_ = 0;
};

}  // namespace eng
