#pragma once
// How this process's heap holds memory: one policy for the whole program, set before
// anything large is allocated.

namespace platform {

// Buffers of a megabyte or more (decoded pictures, file bytes) live only while a
// scene loads: mapped on their own, they go back to the system when freed, instead
// of raising the heap's own threshold (glibc does after the first such free) and
// leaving the heap grown and torn. For the whole process: called first thing.
void mapLargeBuffersApart();

// Hands the heap's free pages back to the system: a scene's load frees many
// buffers it needed only for a while.
void giveFreeHeapBack();

} // namespace platform
