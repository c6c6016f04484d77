#include "hosts/desktop/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Image;

namespace {

constexpr int kChannels = 3;
constexpr double kCubicReach = 2;

// Catmull-Rom.
double Cubic(double distance) {
  const double d = std::abs(distance);
  if (d < 1) return (1.5 * d - 2.5) * d * d + 1;
  return d < kCubicReach ? ((-0.5 * d + 2.5) * d - 4) * d + 2 : 0;
}

// The run of source pixels that makes one new pixel.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// `step` is the source pixels for each new one. When shrinking, the filter widens to miss none of them.
std::vector<Taps> TapsAlong(int sourceLength, int length, double step) {
  const double width = std::max(step, 1.0);
  std::vector<Taps> all(length);
  for (int index = 0; index < length; ++index) {
    const double centre = (sourceLength - 1) / 2.0 + (index - (length - 1) / 2.0) * step;
    const int first = std::max(0, static_cast<int>(std::ceil(centre - kCubicReach * width)));
    const int last = std::min(sourceLength - 1, static_cast<int>(centre + kCubicReach * width));
    Taps& taps = all[index];
    taps.first = first;
    float sum = 0;
    for (int at = first; at <= last; ++at) {
      sum += taps.weights.emplace_back(static_cast<float>(Cubic((at - centre) / width)));
    }
    for (float& weight : taps.weights) weight /= sum;
  }
  return all;
}

// Scales the rows and writes them as columns, so that doing it twice scales both ways.
Image ScaleRowsIntoColumns(const Image& source, int length, double step) {
  const std::vector<Taps> all = TapsAlong(source.width, length, step);
  Image result(source.height, length, kChannels);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < length; ++x) {
      const uint8_t* from = source.at(all[x].first, y);
      float red = 0.5f, green = 0.5f, blue = 0.5f;  // so that cutting off the fraction rounds
      for (const float weight : all[x].weights) {
        red += weight * *from++;
        green += weight * *from++;
        blue += weight * *from++;
      }
      uint8_t* to = result.at(y, x);
      for (const float sum : {red, green, blue}) *to++ = static_cast<uint8_t>(std::clamp(sum, 0.0f, 255.0f));
    }
  }
  return result;
}

}  // namespace

Image ScaledToFill(const Image& source, int width, int height) {
  const double step =
      std::min(static_cast<double>(source.width) / width, static_cast<double>(source.height) / height);
  return ScaleRowsIntoColumns(ScaleRowsIntoColumns(source, width, step), height, step);
}
