// A heap for a short run that allocates much.
#pragma once

#include <cstdint>

// Touching fresh memory page by page costs such a run more than its work, so the heap gets huge pages and keeps them.
// What the XML trees let go of does not stay in it: their memory lies apart (platform/os/tree_memory.h).
// The size of the file that the run reads tells how much of the heap it will fill.
void PrepareHeapForBatchRun(std::uintmax_t inputBytes);
