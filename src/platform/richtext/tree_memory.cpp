// The trees of kept markup take their memory where the GAEB trees take theirs, so that a page freed by one of them
// serves the next.
#include <pugixml.hpp>

#include "platform/os/tree_memory.h"

namespace {

// Set as the library is loaded, before it reads any markup.
[[maybe_unused]] const bool kTreeMemory = os::UseTreeMemory(pugi::set_memory_management_functions);

}  // namespace
