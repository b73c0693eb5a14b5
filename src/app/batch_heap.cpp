#include "app/batch_heap.h"

#include <malloc.h>

void PrepareHeapForBatchRun() {
    constexpr int kMegabyte = 1 << 20;
    constexpr int kNever = -1;
    mallopt(M_TRIM_THRESHOLD, kNever);
    // The heap grows in large steps, which the system fills with huge pages; fewer blocks are then mapped apart.
    mallopt(M_TOP_PAD, 64 * kMegabyte);
    // The XML trees take their nodes in pages of 32 kB. A block of that size or more that the heap has no room for is
    // mapped on its own, so that what a reader lets go of as its walk moves on is given back at once; in the heap it
    // would stay resident between the blocks that the import makes meanwhile.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
}
