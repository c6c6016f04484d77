#pragma once

// Scales part of a picture smoothly, up or down.

#include "engine/render/image.h"

// The largest part of an RGB picture's middle that has the shape of the new size, at that size.
engine::Image ScaledToFill(const engine::Image& source, int width, int height);
