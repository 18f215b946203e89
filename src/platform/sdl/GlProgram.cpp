/*
 * Compiles and links a vertex and a fragment shader into one program and remembers its uniform
 * locations. Build puts the new program in place only after everything succeeded, so a failed
 * rebuild leaves the old one usable.
 */
#include "platform/sdl/GlProgram.hpp"

#include <epoxy/gl.h>

#include <vector>

namespace dashra {

namespace {

GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // One extra zeroed byte keeps the text terminated even when the log length is 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& vs, const std::string& fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The linked program no longer needs the shader objects; while attached they are only marked,
  // and go away with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetProgramInfoLog(p, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one program and may differ in the next.
  uniforms_.clear();
  return true;
}

void GlProgram::Use() const {
  glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  int location = glGetUniformLocation(program_, name);
  // A location of -1, for a name the program does not use, is cached as well; OpenGL ignores
  // writes to it.
  uniforms_[name] = location;
  return location;
}

}  // namespace dashra
