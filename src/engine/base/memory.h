#pragma once

// What the process keeps of the system's memory.

namespace engine {

// A software GL driver keeps every texture and render target in the heap. By default the allocator raises
// its threshold for a mapping of their own to the largest block freed so far, and from then on a new atlas
// page or picture lands in the heap, where the hole that it leaves is kept and splintered: every puzzle
// would add its pieces' page to the process. This fixes the threshold, so that each such block is given
// back when it goes. Once, before GL starts.
void keepLargeBlocksApart();

// Gives back the pages of freed memory that the allocator keeps between blocks still in use. It walks the
// whole heap, so it suits a moment such as the end of a level rather than every frame.
void releaseFreedMemory();

}  // namespace engine
