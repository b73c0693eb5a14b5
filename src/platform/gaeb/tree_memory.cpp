// The GAEB trees take their memory apart from the heap, so that a read tree that a walk lets go of goes back at once.
#include <pugixml.hpp>

#include "platform/os/tree_memory.h"

namespace {

// Set as the library is loaded, before it makes any document.
[[maybe_unused]] const bool kTreeMemory = os::UseTreeMemory(pugi::set_memory_management_functions);

}  // namespace
