#pragma once

#include "platform/richtext/document.h"

namespace richtext {

// Some programs put only the body of a completion into the bookmarks and leave the rest of its line outside:
//     Fabrikat '{bookmarks}....{/bookmarks}' oder gleichwertig
// This makes the text before the quotes its caption and the text behind them its tail, as in their XML files.
void WidenQuotedCompletions(Document& document);

}  // namespace richtext
