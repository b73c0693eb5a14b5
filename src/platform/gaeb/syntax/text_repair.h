// Formatted text that other programs write against the schema, made to fit it.
#pragma once

#include <pugixml.hpp>

namespace gaeb {

// Below `top`: characters outside a span get a span of their own; an element inside a span, or one that formatted text
// does not know (`b`, `i`, `u`, `font`, ...), becomes a span of its characters, with the style that its name stands
// for, and goes where it has none; a line break inside a span ends it. Runs of kept text are left as they are: only
// markup that fits the schema becomes one. True when anything changed.
bool RepairFormattedText(pugi::xml_node top);

}  // namespace gaeb
