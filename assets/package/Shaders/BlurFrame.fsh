// Rounds the stroke along a piece's outline into a ridge, for the emboss to light. For the large pictures.

uniform vec2 resolution;  // of the piece, which is twice that of the stroke's image

float row(float y) {
  return (texture2D(u_texture, v_texCoord + vec2(-2.4, y) / resolution).a * 5.0 +
          texture2D(u_texture, v_texCoord + vec2(0.0, y) / resolution).a * 6.0 +
          texture2D(u_texture, v_texCoord + vec2(2.4, y) / resolution).a * 5.0) / 16.0;
}

void main() { gl_FragColor = vec4((row(-2.4) * 5.0 + row(0.0) * 6.0 + row(2.4) * 5.0) / 16.0); }
