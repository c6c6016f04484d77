#pragma once

// The scene measures in pixels and clockwise degrees, mathematics and the physics world in metres and
// counter-clockwise radians.

inline constexpr float kPixelsPerMetre = 100;
inline constexpr float kDegreesPerRadian = 57.29578f;

constexpr float ToNodeRotation(float radians) { return -radians * kDegreesPerRadian; }
constexpr float ToBodyAngle(float degrees) { return -degrees / kDegreesPerRadian; }
