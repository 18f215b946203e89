#pragma once
// A linked GLSL program with cached uniform locations. Needs a current OpenGL context.

#include <string>
#include <unordered_map>

namespace dashra {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's log in `error`.
  bool Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
  void Use() const;
  int Uniform(const char* name);
  unsigned Id() const { return program_; }

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace dashra
