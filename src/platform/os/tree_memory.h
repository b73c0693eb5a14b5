// The memory of the XML trees, apart from the heap.
//
// A tree takes its nodes in pages of kTreePageSize bytes and frees a page once every node in it is gone; a reader that
// lets go of what it has walked frees the pages of a large tree one after another. Such pages come here from a pool
// of blocks of 2 MB for the trees alone (platform/os/huge_page_pool.h), which gives each page back to the system as it
// is freed, and unmaps a block as soon as all of its pages are free. So what a tree has let go of is neither resident
// nor scattered between what the rest of the program keeps, even while a page of its block still holds the head of
// the file, and the heap itself may keep its top. A larger block (a long text) is mapped on its own
// and unmapped when freed; a smaller one comes from malloc. Safe to use from any thread.
#pragma once

#include <cstddef>

#include "platform/os/huge_page_pool.h"
#include "platform/os/mapped_memory.h"

namespace os {

inline constexpr std::size_t kTreePageSize = 32 * 1024;

// Memory aligned as malloc's; null when there is none.
void* AllocateTreeMemory(std::size_t size);
// Takes a block of AllocateTreeMemory, or one of malloc, or null.
void FreeTreeMemory(void* block);

// Gives `length` bytes from `block` of memory that stays allocated back to the system; both are multiples of
// kHugePageSize, as a part of a huge page would split it. They read as zeros when they are used again.
void GiveBackHugePages(char* block, std::size_t length);
// The same for multiples of the system's page, for memory whose huge pages may be split.
void GiveBackPages(char* block, std::size_t length);
std::size_t SystemPageSize();

// A tree that took many pages has been let go of whole, and none is about to take as many: the freed pages that wait
// to be taken again go back to the system at once.
void GiveBackWaitingTreePages();

// What is mapped for the trees at the moment, in bytes.
std::size_t MappedTreeMemory();

// A tree is about to be parsed from a text of this many bytes. Its nodes take more room than the text, so from a block
// of the pool on, the first block of the trees takes huge pages too.
void ExpectTreeOfText(std::size_t textBytes);

// A build with the address checker leaves the trees to malloc, so that a tree that is never freed is still reported.
inline constexpr bool kTreesTakeTreeMemory = kMemoryApartFromHeap;

// Hands this memory to a library's own copy of the XML library, given its function that sets the memory functions;
// to be called before the library makes any document. Returns kTreesTakeTreeMemory.
using SetMemoryFunctions = void (*)(void* (*allocate)(std::size_t), void (*deallocate)(void*));
bool UseTreeMemory(SetMemoryFunctions set);

}  // namespace os
