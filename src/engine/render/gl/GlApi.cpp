/*
 * Hides the differences between desktop GL, GLES and WebGL2 behind three functions, chosen at
 * compile time. The browser branch reports no image copy and its copy does nothing, so callers
 * have to ask has_copy_image() first and keep another way ready.
 */
#include "engine/render/gl/GlApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace eng::gl {

namespace {

std::string gl_string(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

}  // namespace

#ifdef __EMSCRIPTEN__

std::string renderer_name() {
    // Asked only once the extension is on: WebGL complains of an unknown name otherwise.
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context && emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info")) {
        const std::string name = gl_string(kUnmaskedRenderer);
        if (!name.empty()) return name;
    }
    return gl_string(GL_RENDERER);
}

bool has_copy_image() {
    return false;
}

void copy_image_2d(GLuint, GLuint, GLint, GLint, GLsizei, GLsizei) {}

#else

std::string renderer_name() {
    return gl_string(GL_RENDERER);
}

bool has_copy_image() {
#ifdef ROLLWAY_GLES
    // epoxy gives the version as ten times major plus minor, so 32 means 3.2.
    return epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_copy_image");
#else
    return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
#endif
}

void copy_image_2d(GLuint src, GLuint dst, GLint x, GLint y, GLsizei w, GLsizei h) {
    // The zeros are mip level and z; the depth of 1 is needed for a 2D texture, as 0 would copy
    // nothing.
    glCopyImageSubData(src, GL_TEXTURE_2D, 0, x, y, 0, dst, GL_TEXTURE_2D, 0, x, y, 0, w, h, 1);
}

#endif

}  // namespace eng::gl
