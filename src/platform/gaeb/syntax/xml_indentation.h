// The indentation of a DA XML text, taken out before the text is parsed.
#pragma once

#include <string>

#include "platform/gaeb/gaeb_tree.h"

namespace gaeb {

// Takes the runs of white space out of the text that break the line between the tags of elements other than spans,
// which the reader would drop from the tree as indentation anyway, and which in an indented file would otherwise make
// as many nodes as its elements. Keeps every run that the reader weighs against its neighbours: one that follows a
// comment or an instruction, one that stays on its line, or one in a span. The text shrinks to what is left; the index
// gives the places of the file for its offsets. Where the text turns out to be no XML that the parser takes, the rest
// is left as it is; a text of long lines is left whole.
GaebLineIndex DropIndentationRuns(os::MappedText& text);

}  // namespace gaeb
