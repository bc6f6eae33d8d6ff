#pragma once
// A linked GLSL program. Sources are written once in the subset GLSL 3.30
// core shares with GLSL ES 3.00; the version line (and ES precision) of the
// current context's dialect (ShaderDialect.h) is put in front here.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace App {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  // Deletes the program; the context must still be current.
  ~ShaderProgram();

  // Compiles and links; false with the driver's log in `error`.
  bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

  GLuint id() const { return program_; }
  // The location of a uniform, -1 when the driver optimised it away.
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace App
