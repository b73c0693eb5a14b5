// Formatted text that other programs write against the schema, made to fit it.
#pragma once

#include <pugixml.hpp>

namespace gaeb {

// Below `top`: characters outside a span get a span of their own; an element inside a span, or one that formatted text
// does not know (`b`, `i`, `u`, `font`, ...) or one where the schema does not let it stand (a `p` in a `div`), becomes
// a span of its characters, with the style that its name stands for, and goes where it has none; a line break inside a
// span ends it; an attribute that the schema does not know goes. Runs of kept text are left as they are: only
// markup that fits the schema becomes one. True when anything changed.
bool RepairFormattedText(pugi::xml_node top);

}  // namespace gaeb
