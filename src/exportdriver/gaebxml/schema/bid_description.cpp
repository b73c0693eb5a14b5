/*
 * Strips a description down to what the bidder completed and tells whether readable text was lost.
 * ReduceToBidderComplements collects the completions, moves them into a fresh `CompleteText` and
 * only then deletes the rest, asking HasWords about each piece.
 */
#include "exportdriver/gaebxml/schema/bid_description.h"

#include <vector>

#include "base/strings.h"

namespace gaebxml {
namespace {

// Collected before anything moves, since moving a node during the walk would change where the walk
// goes next.
std::vector<GaebNode> BidderComplementsIn(GaebNode text) {
    std::vector<GaebNode> complements;
    for (GaebNode node = text.NextBelow(text); node; node = node.NextBelow(text)) {
        if (node.Is("TextComplement") && node.Attribute("Kind") == "Bidder") {
            complements.push_back(node);
        }
    }
    return complements;
}

// The inner loop also removes repeated parts of one name.
void RemoveAllButBody(GaebNode complement) {
    for (const std::string_view name : {"ComplCaption", "ComplTail", "CtlgAssign"}) {
        while (const GaebNode part = complement.Child(name)) {
            part.Remove();
        }
    }
}

}  // namespace

// Kept text is unfolded first so that the walk can see its nodes. The values of the three flags
// are no words.
bool HasWords(GaebNode element) {
    element.UnfoldKeptText();
    for (GaebNode node = element; node; node = node.NextBelow(element)) {
        const bool isFlag = node.Is("ComplTSA") || node.Is("ComplTSB") || node.Is("OutlTSA");
        if (node.HasText() && !isFlag && !Trimmed(node.Text(), " \t\r\n").empty()) {
            return true;
        }
    }
    return false;
}

bool ReduceToBidderComplements(GaebNode description) {
    description.UnfoldKeptText();
    const std::vector<GaebNode> complements = BidderComplementsIn(description.Child("CompleteText").Child("DetailTxt"));
    if (complements.empty()) {
        const bool hadText = HasWords(description);
        description.Remove();
        return hadText;
    }
    const GaebNode reduced = description.AddChild("CompleteText");
    const GaebNode detail = reduced.AddChild("DetailTxt");
    for (const GaebNode complement : complements) {
        complement.MoveInto(detail);
    }
    for (const GaebNode complement : complements) {
        RemoveAllButBody(complement);
    }
    bool hadText = false;
    // The new element was appended last, so everything before it is old content. The completions
    // have already left it and do not count as lost.
    while (description.FirstChild() != reduced) {
        hadText = hadText || HasWords(description.FirstChild());
        description.FirstChild().Remove();
    }
    return hadText;
}

}  // namespace gaebxml
