// Lights the ridge along a piece's outline from the upper left. The light is added to the piece, so it has
// no alpha of its own.

uniform vec2 resolution;  // of the piece, in pixels
uniform float offset;     // how far to either side the slope is measured, in pixels

const vec2 kTowardsLight = vec2(-0.6, -0.8);
const float kStrength = 0.75;

void main() {
  // The flank that falls away from the light lies inside the piece wherever its edge faces the light.
  vec2 reach = kTowardsLight * offset / resolution;
  float fall = texture2D(u_texture, v_texCoord + reach).a - texture2D(u_texture, v_texCoord - reach).a;
  gl_FragColor = vec4(vec3(kStrength * max(fall, 0.0)), 0.0);
}
