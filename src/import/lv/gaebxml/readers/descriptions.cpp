/*
 * Turns the description elements and free texts of the file into LV records. Most texts end up in
 * the ReadText that fills an existing text: it stores the element's markup and then has the driver
 * convert it, with a context that says what sort of text it is. ReadDescription adds the flags,
 * the numbers and the STLB-Bau data that it finds among the children. The comments of qvo files go
 * to the driver directly, because their content has to be put together first.
 */
#include "import/lv/gaebxml/readers/descriptions.h"

#include "import/lv/gaebxml/readers/records.h"

namespace gaebxml {
namespace {

void ReadStlbBau(GaebNode stlb, LvDescriptionStamp& stamp) {
    const GaebNode catalog = stlb.Child("STLBBauCtlg");
    stamp.catalogName = catalog.Text("CtlgName");
    stamp.versionDate = Date(catalog, "VersDate");
    stamp.workCategory = catalog.Text("WCtg");
    stamp.group = Int(catalog, "Group");
    stamp.costGroup = catalog.Text("CostGrp");
    for (const GaebNode id : stlb.Children("STLBBauID")) {
        // noIndex tests whether the elements exist, not what they hold: an ArtChIdx written out as
        // 0 leaves it false, and it is true only if both ArtChIdx and ChVIdent are missing.
        stamp.identifiers.push_back({.characteristicIdent = Int(id, "ArtChrIdent"),
                                     .characteristicIndex = Int(id, "ArtChIdx"),
                                     .valueIdent = Int(id, "ChVIdent"),
                                     .outlineTextPart = IsYes(id, "OutlTextPart"),
                                     .noIndex = !id.Child("ArtChIdx") && !id.Child("ChVIdent")});
    }
}

struct DescriptionChildren {
    GaebNode completeText, outlineText, stLNo, wicNo, stlbBau;
};
// Ties each element name to the member that receives its node. A new child needs both a member
// above and an entry here, or its member stays empty.
constexpr ChildEntry<DescriptionChildren> kDescriptionChildren[] = {
    {"CompleteText", &DescriptionChildren::completeText},
    {"OutlineText", &DescriptionChildren::outlineText},
    {"StLNo", &DescriptionChildren::stLNo},
    {"WICNo", &DescriptionChildren::wicNo},
    {"STLBBau", &DescriptionChildren::stlbBau},
};

struct CompleteTextChildren {
    GaebNode outlineText, complTSA, complTSB;
};
constexpr ChildEntry<CompleteTextChildren> kCompleteTextChildren[] = {
    {"OutlineText", &CompleteTextChildren::outlineText},
    {"ComplTSA", &CompleteTextChildren::complTSA},
    {"ComplTSB", &CompleteTextChildren::complTSB},
};

struct OutlineTextChildren {
    GaebNode outlTSA;
};
constexpr ChildEntry<OutlineTextChildren> kOutlineTextChildren[] = {
    {"OutlTSA", &OutlineTextChildren::outlTSA},
};

}  // namespace

LvText ReadText(const ReadContext& context, GaebNode element, LvTextContext textContext) {
    LvText text;
    ReadText(context, element, textContext, text);
    return text;
}

// Takes the old markup buffer out of the text, writes into it and hands it back, so the text has
// no markup of its own until SetMarkup. The conversion comes last because it works on the markup
// just stored.
void ReadText(const ReadContext& context, GaebNode element, LvTextContext textContext, LvText& text) {
    // The import hands the driver the same position for each one, and its text keeps the room of the one before,
    // which most markup fits into.
    std::string markup = text.TakeMarkup();
    const gaeb::AllTextsWritten written = element.Utf8MarkupInto(markup);
    text.SetMarkup(std::move(markup), written);
    context.driver.ConvertText(text, textContext, element.Handle());
}

LvDescription ReadDescription(const ReadContext& context, GaebNode description) {
    LvDescription read;
    ReadDescription(context, description, read);
    return read;
}

void ReadDescription(const ReadContext& context, GaebNode description, LvDescription& read) {
    // A missing description leaves the record as it came, so callers can pass the child node
    // without testing it first.
    if (!description) {
        return;
    }
    DescriptionChildren children;
    FindChildren(description, kDescriptionChildren, children);
    CompleteTextChildren complete;
    FindChildren(children.completeText, kCompleteTextChildren, complete);
    // An outline text inside CompleteText takes precedence. If CompleteText exists without one,
    // the OutlineText directly below the description is still not consulted.
    const GaebNode outline = children.completeText ? complete.outlineText : children.outlineText;
    OutlineTextChildren outlineChildren;
    FindChildren(outline, kOutlineTextChildren, outlineChildren);
    read.id = description.Attribute("ID");
    read.SetDetail(&LvDescriptionDetails::stlnr, children.stLNo.Text());
    read.SetDetail(&LvDescriptionDetails::wicNo, children.wicNo.Text());
    read.complTSA = IsYes(complete.complTSA);
    read.complTSB = IsYes(complete.complTSB);
    read.outlCompl = IsYes(outlineChildren.outlTSA);
    // The text is the markup of the whole description element; the flags above are only read from
    // parts of it.
    ReadText(context, description, LvTextContext::Description, read.text);
    if (children.stlbBau) {
        ReadStlbBau(children.stlbBau, read.EditDetails().stlb.Emplace());
    }
    // Only a description directly below PerfDescr has its assignments read here. For an item,
    // ReadItem reads them from the item element into the position.
    if (description.Parent().Is("PerfDescr")) {
        ReadCatalogAssignments(context, description, read.catalogAssigns);
    }
}

void ReadAddTexts(const ReadContext& context, GaebNode parent, LvTextOrigin origin, std::vector<LvText>& list) {
    for (const GaebNode text : parent.Children("AddText")) {
        // The origin is set after ReadText has returned, so the driver does not see it during the
        // conversion.
        list.emplace_back(ReadText(context, text, LvTextContext::AddText)).origin = origin;
    }
}

void ReadBidComments(const ReadContext& context, GaebNode parent, std::vector<LvText>& list) {
    for (const GaebNode comment : parent.Children("BidComm")) {
        list.push_back(ReadText(context, comment, LvTextContext::BidderComment));
    }
}

// The partner edits only its own plain copy of a comment.
void ReadQvoBidComments(const ReadContext& context, GaebNode parent, std::vector<LvText>& list) {
    for (const GaebNode comment : parent.Children("qvo:BidComm2")) {
        // Filled in place; the reference holds because nothing else is appended until the next
        // round.
        LvText& text = list.emplace_back();
        if (const GaebNode content = comment.Child("qvo:textContent")) {
            text.SetPlainAscii(content.Text(), LvTextPart::Short);
        } else {
            // Wrapped so that the stored markup has the same outer element as an ordinary bidder
            // comment: a qvo:BidComm2 holding abc becomes a BidComm holding abc.
            text.SetMarkup("<BidComm>" + comment.Utf8InnerMarkup() + "</BidComm>");
        }
        // No element handle is passed, as the stored text is no longer the element's own markup.
        context.driver.ConvertText(text, LvTextContext::BidderComment);
    }
}

}  // namespace gaebxml
