// Turns the hard mask of a piece into one with a smooth edge, white where the cardboard is flat and shaded
// where the blade pressed it down. For the large pictures.

uniform vec2 resolution;  // of the mask, in pixels

const float kSigma = 1.9;  // of the blur below, in pixels
const float kEdge = 0.4;  // the pen reaches a pixel past the cut; this much of that is taken back
const vec2 kAwayFromLight = vec2(0.6, 0.8);

// The blurred mask, and which way it rises.
vec3 tap(vec2 at, float weight) {
  return vec3(1.0, at) * weight * texture2D(u_texture, v_texCoord + at / resolution).a;
}

vec3 row(float y, float weight) {
  return (tap(vec2(0.0, y), 0.204) + tap(vec2(-1.41, y), 0.304) + tap(vec2(1.41, y), 0.304) +
          tap(vec2(-3.3, y), 0.094) + tap(vec2(3.3, y), 0.094)) * weight;
}

void main() {
  vec3 sum = row(0.0, 0.204) + row(-1.41, 0.304) + row(1.41, 0.304) + row(-3.3, 0.094) + row(3.3, 0.094);

  // The blur has smoothed the stairs away; this reads it as a distance inside the edge, in pixels.
  float cover = clamp(sum.x, 0.002, 0.998);
  float depth = kSigma * log(cover / (1.0 - cover)) / 1.7 - kEdge;
  float alpha = smoothstep(-0.7, 0.7, depth);

  float cut = 1.0 - smoothstep(0.0, 2.0, depth);
  float slope = max(0.0, -dot(sum.yz, kAwayFromLight)) / (0.4 * kSigma);
  gl_FragColor = vec4(vec3((1.0 - 0.5 * cut) * (1.0 - 0.4 * slope)), 1.0) * alpha;
}
