#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace engine {

// A linked GLSL ES 3.00 program. Needs a current context for its whole life.
class GlShaderProgram {
public:
    // Gives nothing, and logs the compiler's message, when either stage or the link fails.
    static std::unique_ptr<GlShaderProgram> Build(const std::string& name, const char* vertexSource,
                                                  const char* fragmentSource);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(program, uniformName);
    }

private:
    explicit GlShaderProgram(GLuint program) : program(program) {}
    GLuint program;
};

}  // namespace engine
