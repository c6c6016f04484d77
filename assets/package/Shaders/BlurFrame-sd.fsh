// Rounds the stroke along a piece's outline into a ridge, for the emboss to light. For the small pictures.

uniform vec2 resolution;  // of the piece, which is twice that of the stroke's image

float tap(float x, float y) { return texture2D(u_texture, v_texCoord + vec2(x, y) / resolution).a; }

void main() { gl_FragColor = vec4((tap(-1.0, -1.0) + tap(1.0, -1.0) + tap(-1.0, 1.0) + tap(1.0, 1.0)) / 4.0); }
