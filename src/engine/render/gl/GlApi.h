#pragma once

// The OpenGL entry points: through epoxy on a desktop; in the browser, emscripten's
// OpenGL ES 3 (WebGL2) headers, whose functions need no loader.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace eng::gl {

// The rasteriser's name. A browser's GL_RENDERER names only the browser ("WebKit WebGL"); there
// the driver's own name comes from WEBGL_debug_renderer_info where the browser offers it.
std::string renderer_name();

// Whether textures can be copied without a draw (glCopyImageSubData: OpenGL 4.3, ES 3.2 or
// their extensions). WebGL2 has no such call.
bool has_copy_image();
// Copies the texels (x, y, w, h) of level 0 from `src` to the same place in `dst`; only
// where has_copy_image().
void copy_image_2d(GLuint src, GLuint dst, GLint x, GLint y, GLsizei w, GLsizei h);

}  // namespace eng::gl
