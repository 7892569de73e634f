#include "engine/render/gl/GlApi.h"

namespace eng::gl {

#ifdef __EMSCRIPTEN__

bool has_copy_image() {
    return false;
}

void copy_image_2d(GLuint, GLuint, GLint, GLint, GLsizei, GLsizei) {}

#else

bool has_copy_image() {
#ifdef ROLLWAY_GLES
    return epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_copy_image");
#else
    return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
#endif
}

void copy_image_2d(GLuint src, GLuint dst, GLint x, GLint y, GLsizei w, GLsizei h) {
    glCopyImageSubData(src, GL_TEXTURE_2D, 0, x, y, 0, dst, GL_TEXTURE_2D, 0, x, y, 0, w, h, 1);
}

#endif

}  // namespace eng::gl
