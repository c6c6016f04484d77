#pragma once

// A fragment shader of the game's, with the values of its uniforms. The engine supplies the vertex shader
// and puts these lines before the file's own:
//
//   precision highp float;
//   uniform sampler2D u_texture;  // premultiplied
//   varying vec2 v_texCoord;      // (0, 0) is the texture's top left corner
//   varying vec4 v_color;         // premultiplied
//
// gl_FragColor is expected premultiplied too.

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/base/geometry.h"

namespace engine {

class Shader {
 public:
  // Null and one log line when the file is missing or does not compile. A file is compiled only once.
  static std::shared_ptr<Shader> fromFile(const std::string& path);

  // A draw uses the values that are set when the renderer is flushed. Unknown names are ignored.
  void setUniform(const std::string& name, float value) { uniforms[name] = value; }
  void setUniform(const std::string& name, Vec2 value) { uniforms[name] = value; }

 private:
  friend class Renderer;

  explicit Shader(unsigned program) : program(program) {}

  // The shaders of everything that names none: texture times colour, and colour alone.
  static const Shader& textured();
  static const Shader& plain();
  void use(Size canvas) const;

  unsigned program;
  std::map<std::string, std::variant<float, Vec2>> uniforms;
};

}  // namespace engine
