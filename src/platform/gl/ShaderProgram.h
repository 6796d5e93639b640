#pragma once

#include <string>

#include "platform/gl/GlFunctions.h"

namespace platform::gl {

// A linked GLSL ES 3.00 program. Attribute locations are fixed by `layout(location = n)` in the
// sources, so vertex layouts never ask the program where to put things.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Compiles and links; on failure returns false and leaves the compiler's log in `error`.
    // Needs a current context.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);

    GLuint Id() const { return program_; }
    // -1 for a uniform the compiler dropped; GL ignores writes to -1.
    GLint Uniform(const char* name) const;

private:
    GLuint program_ = 0;
};

}  // namespace platform::gl
