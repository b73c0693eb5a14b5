// A bid (phase 84) repeats nothing of the client's text: it returns only what the bidder has filled in.
#pragma once

#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

// Whether there is anything to read in the element or below it.
bool HasWords(GaebNode element);

// Leaves the bodies of the bidder's text completions in a `Description`, or removes it when it has none.
// True when that took any text away.
bool ReduceToBidderComplements(GaebNode description);

}  // namespace gaebxml
