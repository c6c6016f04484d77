#pragma once

// How many times this thread has asked operator new for memory. A frame's work that allocates nothing once
// its lists have grown leaves the count where it was.

#include <cstddef>

size_t AllocationsSoFar();
