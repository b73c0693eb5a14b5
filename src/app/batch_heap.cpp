#include "app/batch_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void PrepareHeapForBatchRun() {
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_TOP_PAD, 256 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 1024 * kMegabyte);
    mallopt(M_MMAP_MAX, 0);

    char* start = static_cast<char*>(sbrk(0));
    start -= reinterpret_cast<std::uintptr_t>(start) % static_cast<std::uintptr_t>(getpagesize());
    // Makes the heap grow by its padding. That only reserves addresses.
    void* volatile block = std::malloc(kMegabyte);
    std::free(block);
    madvise(start, static_cast<std::size_t>(static_cast<char*>(sbrk(0)) - start), MADV_HUGEPAGE);
}
