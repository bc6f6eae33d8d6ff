/*
 * Turns a vertex and a fragment source into one linked program on the current context. Build sends
 * each source through Compile, links the two shaders and keeps only the program. The first step to
 * fail leaves the driver's log in the caller's error string, and no shader or program made on the
 * way is kept.
 */
#include "app/render/ShaderProgram.h"

#include <vector>

#include "app/render/ShaderDialect.h"

namespace App {
namespace {

GLuint Compile(GLenum type, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  // The context in use says which dialect: desktop GL 3.3, or ES 3.0
  // (--gles, and WebGL 2 in the browser).
#ifdef __EMSCRIPTEN__
  const char* prefix = ShaderDialect::kEs;
#else
  const char* prefix = epoxy_is_desktop_gl() ? ShaderDialect::kDesktop : ShaderDialect::kEs;
#endif
  // GLSL wants #version ahead of everything but blanks and comments, so the prefix goes first and
  // the source must not bring its own.
  const std::string full = std::string(prefix) + std::string(source);
  const char* text = full.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_FALSE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 without a log; one zeroed byte at least
    // keeps log.data() a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vs == 0) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Locations bound here take effect only at the next link, so this comes before it. Position is 0
  // and normal 1 in each program built.
  glBindAttribLocation(program_, 0, "aPosition");
  glBindAttribLocation(program_, 1, "aNormal");
  glLinkProgram(program_);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_FALSE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace App
