#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/gl/GlApi.h"

namespace eng {

class TextResources;

// The line every shader starts with; the shader files themselves carry none, so an
// OpenGL ES build swaps this and nothing else.
std::string_view glsl_prelude();

// A linked vertex + fragment program with its uniform locations looked up once.
class GlProgram {
  public:
    // Loads "shaders/<vertex>" and "shaders/<fragment>" from the text resources; throws
    // std::runtime_error with the compiler's log when either does not compile or link.
    // `defines` ("#define NAME 1" lines) go into both stages after the version line: one
    // source, several compiled variants.
    GlProgram(const TextResources& text, std::string_view vertex, std::string_view fragment,
              std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint location(const char* name);

    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, float a, float b) { glUniform2f(location(name), a, b); }
    void set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set_rgb(const char* name, Color c) { glUniform3f(location(name), c.r, c.g, c.b); }
    void set(const char* name, Color c) { glUniform4f(location(name), c.r, c.g, c.b, c.a); }
    void set(const char* name, const Mat4& m) {
        glUniformMatrix4fv(location(name), 1, GL_FALSE, m.data());
    }
    // The upper-left 3x3 of `m`.
    void set_mat3(const char* name, const Mat4& m);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace eng
