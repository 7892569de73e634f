/*
 * Turns one frame of ImGui draw data into GL calls. The constructor builds the program, the font
 * texture and a vertex array, all of which draw() reuses each frame. For each draw list, draw()
 * uploads the vertices and indices into two shared buffers, then issues one indexed draw per
 * command, changing the texture, the coverage switch and the attribute offsets only when they
 * differ from the last ones. An ImGui context must be current from construction through
 * destruction, because both ends write to its font atlas.
 */
#include "engine/ui/UiGlBackend.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/gl/GlProgram.h"

namespace eng {

namespace {

// Follows the index size ImGui was built with, 2 or 4 bytes, so the uploaded indices are read at
// their true width.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// The vertex layout of ui.vert, from the draw list's vertex `first` on: ImGui's lists are
// longer than 16-bit indices reach, so each run of commands names where its vertices start.
void point_attributes(std::size_t first) {
    // With a buffer bound, GL takes this pointer as a byte offset. With ImGui's usual 20-byte
    // vertex, first = 100 puts uv, at byte 8, at 100 * 20 + 8 = 2008.
    const auto at = [first](std::size_t member) {
        return reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + member);
    };
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // Normalised: colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

// Grows `buffer` (bound to `target`) to hold `bytes` and fills it; the old contents go.
void upload(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    if (bytes > capacity) {
        // Half as much again, so slowly growing lists do not reallocate each time: 1000 bytes
        // reserve 1500, and a later 1400 fits.
        capacity = bytes + bytes / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

UiGlBackend::UiGlBackend(const TextResources& text)
    : program_(std::make_unique<GlProgram>(text, "ui.vert", "ui.frag")) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "rollway_gl";
    // Lets ImGui emit commands with a non-zero VtxOffset, which draw() honours by pointing the
    // attributes anew.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    // The atlas's texels are white but for their coverage: one channel of it is enough.
    unsigned char* coverage = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&coverage, &w, &h);
    glGenTextures(1, &font_texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed at one byte a texel. Under the default alignment of 4, a width of 510 would
    // be read as rows 512 bytes apart and the glyphs would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui hands this id back in the commands that draw text, and draw() compares it with
    // font_texture_ to set u_coverage.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_texture_)));

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);  // kept by the vertex array
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);

    program_->use();
    program_->set("u_texture", 0);
    glUseProgram(0);
}

UiGlBackend::~UiGlBackend() {
    glDeleteTextures(1, &font_texture_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    // Touches ImGui's context, so the backend has to go before the context does, as UiRenderer's
    // destructor arranges.
    ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void UiGlBackend::draw(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0) return;

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent paint over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_->use();
    program_->set("u_screen", data.DisplaySize.x, data.DisplaySize.y);
    glActiveTexture(GL_TEXTURE0);
    // Must come before the uploads: the index buffer is bound through the vertex array.
    glBindVertexArray(vao_);
    // This binding is not part of the vertex array, and both upload() and glVertexAttribPointer
    // act on it.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);

    GLuint bound = 0;
    int coverage = -1;  // what u_coverage holds; -1 before the first draw
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // WebGL complains of empty uploads.
        if (list.VtxBuffer.Size == 0 || list.IdxBuffer.Size == 0) continue;
        upload(GL_ARRAY_BUFFER, vertex_capacity_, list.VtxBuffer.Data,
               static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        upload(GL_ELEMENT_ARRAY_BUFFER, index_capacity_, list.IdxBuffer.Data,
               static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        // Matches no real offset, so the first command drawn from each list sets the attributes,
        // whatever the previous list left.
        std::size_t first_vertex = SIZE_MAX;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;  // the painters add none
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // An empty clip shows nothing, and glScissor rejects a negative size.
            if (x1 <= x0 || y1 <= y0) continue;
            // ImGui measures from the top, GL from the bottom. With a height of 600, a clip from y
            // 50 to 200 becomes a box starting at 400 and 150 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID()));
            if (texture != bound) {
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
            }
            const int is_font = texture == font_texture_ ? 1 : 0;
            if (is_font != coverage) {
                program_->set("u_coverage", is_font);
                coverage = is_font;
            }
            if (cmd.VtxOffset != first_vertex) {
                first_vertex = cmd.VtxOffset;
                point_attributes(first_vertex);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                           reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }

    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
