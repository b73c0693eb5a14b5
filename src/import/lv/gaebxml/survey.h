// What the import learns of a GAEB DA XML file in one walk, before it hands out the first element.
#pragma once

#include "import/lv/gaebxml/element_walker.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

struct Survey {
    ElementList numbered;        // the groups, positions and surcharge positions below the start
    ElementList identified;      // the elements of the whole document with an ID or a reference to one
    long long elementCount = 0;  // the LV elements below the start
    // When asked for: the LV elements and item lists below the start, which are all that the import's walk needs to
    // come upon, so that it need not walk the tree again.
    WalkSteps steps;
};

// Walks the elements of the document as the import does, in document order; `start` is where the import walks.
Survey SurveyDocument(GaebNode root, GaebNode start, bool listSteps);

}  // namespace gaebxml
