/*
 * Turns a pair of GLSL sources into one linked GL program and owns it until destruction. Build
 * compiles both stages through Compile, links them into a fresh program and stores it only when
 * every step has succeeded, so a failed rebuild leaves the earlier program usable. Uniform asks
 * the stored program for locations, so they have to be fetched after Build and again after each
 * rebuild.
 */
#include "platform/gl/ShaderProgram.h"

#include <vector>

namespace platform::gl {

namespace {

// Returns 0 on failure, with the stage's name and log in `error`; the failed shader is already
// deleted.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so log.data() is a valid empty string even when GL reports no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader compiled, so it has to be released here.
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go once it is linked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only now that its replacement has linked.
    if (program_) {
        glDeleteProgram(program_);
    }
    program_ = program;
    return true;
}

GLint ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace platform::gl
