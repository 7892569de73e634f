/*
 * Compiles a vertex and a fragment shader from text resources, links them and looks up uniforms by
 * name. Each source is put together as prelude, defines, then the file's text, so one file can
 * serve several variants. Any compile or link failure throws with the driver's log, after the GL
 * objects made so far have been deleted.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

#include "engine/platform/TextResources.h"

namespace eng {

std::string_view glsl_prelude() {
#ifdef ROLLWAY_GLES
    // The version has to be the first line. ES has no default precision for floats in fragment
    // shaders or for shadow samplers, so both are set here.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

namespace {

// Shaders and programs keep their logs alike; `get_iv` and `get_log` are the matching getters.
template <class GetIv, class GetLog>
std::string info_log(GLuint id, GetIv get_iv, GetLog get_log) {
    GLint len = 0;
    get_iv(id, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the final null. At least one zeroed byte is kept, so an empty
    // log still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    get_log(id, len, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, std::string_view name, std::string_view defines,
               std::string_view body) {
    // The line directive makes the log count from the start of the body. It must begin a line, so
    // non-empty defines have to end with a newline.
    const std::string source =
        std::string(glsl_prelude()) + std::string(defines) + "#line 1\n" + std::string(body);
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = info_log(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + std::string(name) + ": " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const TextResources& text, std::string_view vertex, std::string_view fragment,
                     std::string_view defines) {
    const std::string vname = "shaders/" + std::string(vertex);
    const std::string fname = "shaders/" + std::string(fragment);
    const GLuint vs = compile(GL_VERTEX_SHADER, vname, defines, text.get(vname));
    GLuint fs = 0;
    // The fragment text or its compilation may throw while the vertex shader is already held.
    try {
        fs = compile(GL_FRAGMENT_SHADER, fname, defines, text.get(fname));
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = info_log(id_, glGetProgramiv, glGetProgramInfoLog);
        // The destructor does not run when a constructor throws, so the program is deleted by
        // hand.
        glDeleteProgram(id_);
        throw std::runtime_error("program " + vname + " + " + fname + ": " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

GLint GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // A name the program does not use gives -1, which is cached too; GL ignores uniform calls with
    // that location.
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::set_mat3(const char* name, const Mat4& m) {
    // Keeps the first three entries of the first three columns, dropping the translation. The
    // program must be in use, as glUniform calls act on the current one.
    const float v[9] = {m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1],
                        m.m[1][2], m.m[2][0], m.m[2][1], m.m[2][2]};
    glUniformMatrix3fv(location(name), 1, GL_FALSE, v);
}

}  // namespace eng
