/*
 * Builds GL programs from one fixed vertex shader and varying fragment sources, and feeds them
 * their uniforms at draw time. Programs from files are kept in a map for good, while each Shader
 * handed out carries its own uniform values. The renderer calls use before each draw, falling back
 * on textured or plain when a material names no shader.
 */
#include "engine/render/shader.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

// The renderer has transformed the positions already: they are in units of the canvas.
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_canvas;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  v_texCoord = a_texCoord;
  v_color = a_color;
  gl_Position = vec4(a_position / u_canvas * 2.0 - 1.0, 0.0, 1.0);
})";

// The closing #line restarts the numbering, so that compile errors refer to lines of the file and
// do not count these.
constexpr const char* kFragmentPrelude = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
#line 1
)";

struct Programs : std::map<std::string, GLuint> {};  // by full path

// Adds the compiler's complaints, if any, to `errors`.
void attach(GLuint program, GLenum stage, const std::string& source, std::string& errors) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  char complaints[512] = "";
  glGetShaderInfoLog(shader, sizeof complaints, nullptr, complaints);
  errors += complaints;
  glAttachShader(program, shader);
  glDeleteShader(shader);  // it lasts as long as the program
}

// 0 on failure.
GLuint build(const std::string& name, const std::string& fragmentSource) {
  const GLuint program = glCreateProgram();
  std::string errors;
  attach(program, GL_VERTEX_SHADER, kVertexSource, errors);
  attach(program, GL_FRAGMENT_SHADER, kFragmentPrelude + fragmentSource, errors);
  // Locations take effect only at linking, so they are bound first. The renderer passes its vertex
  // data under the same constants.
  glBindAttribLocation(program, gl::kPosition, "a_position");
  glBindAttribLocation(program, gl::kTexCoord, "a_texCoord");
  glBindAttribLocation(program, gl::kColor, "a_color");
  glLinkProgram(program);

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  glDeleteProgram(program);
  std::ranges::replace(errors, '\n', ' ');
  log("Cannot build the shader %s: %s", name.c_str(),
      fragmentSource.empty() ? "no such file" : errors.c_str());
  return 0;
}

}  // namespace

std::shared_ptr<Shader> Shader::fromFile(const std::string& path) {
  // A path not seen before enters the map as 0. A failed build leaves it 0, so the next call tries
  // again; a good one is stored through the reference and reused.
  GLuint& program = immortal<Programs>()[files::fullPath(path)];
  if (program == 0) program = build(path, files::read(path));
  // The constructor is private, so std::make_shared could not call it.
  return program == 0 ? nullptr : std::shared_ptr<Shader>(new Shader(program));
}

const Shader& Shader::textured() {
  static const Shader shader(
      build("textured", "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }"));
  return shader;
}

const Shader& Shader::plain() {
  static const Shader shader(build("plain", "void main() { gl_FragColor = v_color; }"));
  return shader;
}

// All values are sent again on each use, because Shaders from the same file share one program and
// another may have set its own since. A name that the program lacks gets location -1, which GL
// ignores.
void Shader::use(Size canvas) const {
  glUseProgram(program);
  glUniform2f(glGetUniformLocation(program, "u_canvas"), canvas.width, canvas.height);
  for (const auto& [name, value] : uniforms) {
    const GLint location = glGetUniformLocation(program, name.c_str());
    if (const Vec2* pair = std::get_if<Vec2>(&value)) {
      glUniform2f(location, pair->x, pair->y);
    } else {
      glUniform1f(location, std::get<float>(value));
    }
  }
}

}  // namespace engine
