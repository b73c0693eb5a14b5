#include "app/batch_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::uintptr_t kHugePage = 2 * kMegabyte;

std::uintptr_t Address(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Kept for the run: the room below the first huge page that the heap may fill with one.
void* g_belowHugePages = nullptr;

// Grows the heap by the padding with a block that it then frees, or keeps; false where the heap did not grow.
bool GrowHeapBy(std::size_t padding, std::size_t block, bool keep) {
    const void* end = sbrk(0);
    mallopt(M_TOP_PAD, static_cast<int>(padding));
    void* volatile grown = std::malloc(block);  // kept apart from the optimiser, which would drop the pair
    if (keep) {
        g_belowHugePages = grown;
    } else {
        std::free(grown);
    }
    return sbrk(0) != end;
}

// The growth writes the head of the heap's free top behind the block asked for, before the heap may take huge pages,
// and the huge page that this head lies in keeps small pages ever after: a fault for every 4 kB, where a run that
// fills the page would have one fault. A block that ends before the next huge page leaves that one, and those behind
// it, untouched; kept, it leaves the small pages before it to nothing else, and costs no more than its first page.
// None where the heap ends too close to the next huge page.
std::size_t BlockBeforeNextHugePage() {
    constexpr std::uintptr_t kRoomForHeads = 64;
    const std::uintptr_t end = Address(sbrk(0));
    const std::uintptr_t top = end - mallinfo2().keepcost;  // where the free top of the heap begins
    const std::uintptr_t nextHugePage = (end + kHugePage - 1) / kHugePage * kHugePage;
    // Larger than the free top, so that the heap has to grow.
    return nextHugePage - end > 2 * kRoomForHeads ? nextHugePage - top - kRoomForHeads : 0;
}

}  // namespace

void PrepareHeapForBatchRun(std::uintmax_t inputBytes) {
    constexpr int kNever = -1;
    mallopt(M_TRIM_THRESHOLD, kNever);
    mallopt(M_MMAP_MAX, 0);

    char* start = static_cast<char*>(sbrk(0));
    start -= Address(start) % static_cast<std::uintptr_t>(getpagesize());
    // Makes the heap grow by a padding that is enough for 100,000 positions. That only reserves addresses, and where
    // the system refuses them, the heap grows in small steps.
    constexpr std::size_t kPadding = 1024 * kMegabyte;
    // A small run grows the heap as it did: where the head falls into the next huge page, that one keeps small pages,
    // of which the run touches a few.
    const std::size_t block = inputBytes >= kHugePage ? BlockBeforeNextHugePage() : 0;
    if (block == 0 || !GrowHeapBy(kPadding, block, true)) {
        GrowHeapBy(kPadding, kMegabyte, false);
    }
    mallopt(M_TOP_PAD, 4 * kMegabyte);
    madvise(start, static_cast<std::size_t>(static_cast<char*>(sbrk(0)) - start), MADV_HUGEPAGE);
}
