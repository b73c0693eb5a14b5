// A bid (phase 84) repeats nothing of the client's text: it returns only what the bidder has filled in.
#pragma once

#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

// Leaves the bodies of the bidder's text completions in a `Description`, or removes it when it has none.
void ReduceToBidderComplements(GaebNode description);

}  // namespace gaebxml
