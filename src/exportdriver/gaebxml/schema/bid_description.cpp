#include "exportdriver/gaebxml/schema/bid_description.h"

#include <vector>

namespace gaebxml {
namespace {

std::vector<GaebNode> BidderComplementsIn(GaebNode text) {
    std::vector<GaebNode> complements;
    for (GaebNode node = text.NextBelow(text); node; node = node.NextBelow(text)) {
        if (node.Is("TextComplement") && node.Attribute("Kind") == "Bidder") {
            complements.push_back(node);
        }
    }
    return complements;
}

void RemoveAllButBody(GaebNode complement) {
    for (const std::string_view name : {"ComplCaption", "ComplTail", "CtlgAssign"}) {
        while (const GaebNode part = complement.Child(name)) {
            part.Remove();
        }
    }
}

}  // namespace

void ReduceToBidderComplements(GaebNode description) {
    const std::vector<GaebNode> complements = BidderComplementsIn(description.Child("CompleteText").Child("DetailTxt"));
    if (complements.empty()) {
        description.Remove();
        return;
    }
    const GaebNode reduced = description.AddChild("CompleteText");
    const GaebNode detail = reduced.AddChild("DetailTxt");
    for (const GaebNode complement : complements) {
        complement.MoveInto(detail);
    }
    for (const GaebNode complement : complements) {
        RemoveAllButBody(complement);
    }
    while (description.FirstChild() != reduced) {
        description.FirstChild().Remove();
    }
}

}  // namespace gaebxml
