#include "app/batch_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void PrepareHeapForBatchRun() {
    constexpr int kMegabyte = 1 << 20;
    constexpr int kNever = -1;
    mallopt(M_TRIM_THRESHOLD, kNever);
    mallopt(M_MMAP_MAX, 0);

    char* start = static_cast<char*>(sbrk(0));
    start -= reinterpret_cast<std::uintptr_t>(start) % static_cast<std::uintptr_t>(getpagesize());
    // Makes the heap grow by a padding that is enough for 100,000 positions. That only reserves addresses, and where
    // the system refuses them, the heap grows in small steps.
    mallopt(M_TOP_PAD, 1024 * kMegabyte);
    void* volatile block = std::malloc(kMegabyte);
    std::free(block);
    mallopt(M_TOP_PAD, 4 * kMegabyte);
    madvise(start, static_cast<std::size_t>(static_cast<char*>(sbrk(0)) - start), MADV_HUGEPAGE);
}
