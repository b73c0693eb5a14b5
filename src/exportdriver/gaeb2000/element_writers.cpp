/*
 * Writes the groups, notes, execution descriptions, positions and sub descriptions of an LV as
 * GAEB 2000 elements. Positions and sub descriptions go into a ComposedBlock, the others into tree
 * nodes, and helpers that serve both are templates over the block type. For composed content, the
 * order of the calls is the order of the values in the file. The context decides whether prices
 * are written, and its losses take note of values that find no place.
 */
#include "exportdriver/gaeb2000/element_writers.h"

#include <algorithm>

#include "base/strings.h"
#include "exportdriver/gaeb2000/text_writers.h"
#include "exportdriver/gaeb2000/value_writers.h"

namespace gaeb2000_export {
namespace {

// Indexed by the place of a share in upShares, so the keys must follow the order of the shares and
// be at least as many.
constexpr std::string_view kShareKeys[] = {"EPAnteil1", "EPAnteil2", "EPAnteil3",
                                           "EPAnteil4", "EPAnteil5", "EPAnteil6"};

template <class Block>
void AddAusfArt(Block element, const LvAusfArt& art, std::string_view groupKey, std::string_view numberKey) {
    using enum LvAusfArt::Kind;
    // A normal group or position gets none of the three values. Only a deferred base gets "Z" and
    // only an awarded alternative "B"; the other kinds pass an empty text.
    if (art.kind != Normal) {
        element.AddInt(groupKey, art.group);
        element.AddInt(numberKey, art.number);
        AddText(element, "Beauftragt", art.kind == BaseDeferred ? "Z" : art.kind == AlternativeAwarded ? "B" : "");
    }
}

// The OZs that the element had elsewhere.
template <class Block>
void AddForeignOzs(const WriteContext& context, Block element, const LvOzValue& oz, const CVunLvObject& object) {
    AddText(element, "_VunFremdOz", oz.raw);
    // The user object may be absent or of another type; the cast then gives null and both values
    // below are left out.
    const auto* own = context.isDulm ? dynamic_cast<const CVunLvUserKavroObject*>(object.userObject) : nullptr;
    if (own && !own->text.IsEmpty()) {
        const chain unmarked = WithoutLeading(own->text, "*");
        element.AddText("_VUN_OENormOZ", own->text);
        // The main number drops the last two characters: "*12345" gives "12345" and then "123".
        // The lower bound of 0 covers texts shorter than two characters.
        element.AddText("_VUN_OENormOZ_Main", unmarked.Left(std::max(unmarked.Len() - 2, 0)));
    }
}

template <class Block>
void AddOzAndKind(Block element, const CVunLvPosition& position) {
    element.AddText("OZ", position.oz.GetCompactText());
    AddAusfArt(element, position.ausfArt, "ZZGruppeNr", "ZZLfdNr");
    AddText(element, "Bedarf", position.bedarfArt.IsOhneGB() ? "E" : position.bedarfArt.IsMitGB() ? "M" : "");
}

template <class Block>
void AddReferences(Block element, const CVunLvPosition& position) {
    AddText(element, "BezugOZ", position.Details().referenceOz.GetCompactText());
    // As the execution description's own number is written, so that the two still match: 0001 refers to 1.
    if (const chain& number = position.Details().ausfReference; !number.IsEmpty() && number.AllAreDigits()) {
        // A reference such as "12a" keeps its text, and an empty one takes that branch too, so it
        // does not become a number.
        element.AddInt("BezugAusfNr", number.ToInt());
    } else {
        AddText(element, "BezugAusfNr", number);
    }
}

void AddPartialQuantity(const WriteContext& context, ComposedBlock element, const LvTeilMenge& part) {
    const ComposedBlock split = element.AddChild("Mengensplit");
    // A set percentage takes precedence, and the quantity of the same part is then not written.
    if (part.percent.IsSet()) {
        AddPercent(split, "MengeProz", part.percent);
    } else {
        AddQuantity(split, "Menge", part.quantity);
    }
    AddCatalogAssigns(context, split, part.catalogAssigns);
    // Importers repeat the first entry of the list in these two texts; in GAEB 90 they are all there is.
    if (part.catalogAssigns.empty() && !(part.catalogId.IsEmpty() && part.catalogCode.IsEmpty())) {
        // Reached only with an empty list, so that an entry is not written twice. One of the two
        // texts is enough; the other is then written empty.
        const ComposedBlock assign = split.AddChild("KatZuord");
        assign.AddText("KatNam", part.catalogId);
        assign.AddText("KatSchl", part.catalogCode);
    }
}

void AddQuantities(const WriteContext& context, ComposedBlock element, const CVunLvPosition& position) {
    // The file has room for the bidder's quantity only where the bidder was asked for it.
    context.losses.AddIf(!position.freeQuantity && position.Details().bidderQuantity.IsSet(), Loss::Quantities);
    AddFlag(element, "FrMenge", position.freeQuantity);
    // The bidder's quantity replaces the position's own in the same field: with 10 in the position
    // and 12 from the bidder, a free position writes 12. Without freeQuantity it writes 10 and the
    // 12 counts as a loss; with no bidder's quantity it writes 10 as well.
    const bool isBidders = position.freeQuantity && position.Details().bidderQuantity.IsSet();
    AddQuantity(element, "Menge", isBidders ? position.Details().bidderQuantity : position.quantity);
    for (const LvTeilMenge& part : position.Details().partialQuantities) {
        AddPartialQuantity(context, element, part);
    }
    // At most one of the two is written, the predicted quantity before the billed one.
    if (position.Details().predictedQuantity.IsSet()) {
        AddQuantity(element, "VaMenge", position.Details().predictedQuantity);
    } else {
        AddQuantity(element, "ReMenge", position.Details().billedQuantity);
    }
    AddText(element, "ME", position.unit, kUnitWidth);
}

template <class Block>
void AddTotal(Block element, const CVunLvPosition& position) {
    // Both callers ask for this only when prices are written.
    AddPercent(element, "NachlassProz", position.Details().discountPercent);
    AddAmount(element, "GB", position.total);
}

std::string_view SurchargeLetter(CVunLvZuschlagsPosition::Kind kind) {
    switch (kind) {
        case CVunLvZuschlagsPosition::Kind::LVGruppe: return "A";
        case CVunLvZuschlagsPosition::Kind::Liste: return "P";
        default: return "Z";
    }
}

}  // namespace

GaebNode WriteGroup(const WriteContext& context, GaebNode element, const CVunLvGruppe& group) {
    element.AddText("OZ", group.oz.GetCompactText());
    AddRequiredText(element, "Bez", PlainText(context, group.title, LvTextContext::GroupLabel, LvTextPart::Short));
    AddAusfArt(element, group.ausfArt, "ZZVGruppeNr", "ZZVLfdNr");
    AddFlag(element, "Entf", group.notApplicable);
    AddCatalogAssigns(context, element, group.catalogAssigns);
    AddUserAttributes(element, group.userAttributes);
    // An empty value that holds the place before the sums and the foreign OZs; its node is
    // returned so that the caller can find that place again.
    const GaebNode anchor = element.AddText("_VUN_Dummy", "");
    if (context.withPrices) {
        // The flag is true just for groups on the level that the mask names "Los".
        AddSums(element, group.sums, context.mask.GetLevelName(group.oz.levels) == "Los");
    }
    AddForeignOzs(context, element, group.oz, group);
    return anchor;
}

void WriteNote(const WriteContext& context, GaebNode element, const CVunLvHinweistext& note) {
    AddDescription(context, element, note.description);
    AddUserAttributes(element, note.userAttributes);
}

void WriteExecutionDescription(const WriteContext& context, GaebNode element, const CVunLvAusfBeschreibung& execution) {
    // Written as a number, so that "0001" becomes 1, the form in which AddReferences refers to it.
    element.AddInt("AusfNr", execution.number.ToInt());
    AddText(element, "AusfBez", execution.title);
    for (const LvDescription& description : execution.descriptions) {
        AddDescription(context, element, description);
    }
    AddUserAttributes(element, execution.userAttributes);
}

void WritePosition(const WriteContext& context, ComposedBlock element, const CVunLvPosition& position) {
    AddOzAndKind(element, position);
    AddFlag(element, "BedarfAuftr", position.bedarfArt.IsAwarded());
    AddFlag(element, "Entf", position.notApplicable);
    AddFlag(element, "EPAufgl", position.upBreakdownRequest);
    AddFlag(element, "Bezuschl", position.toBeSurcharged);
    AddChangeOrder(element, position.Details().changeOrderNo, position.Details().changeOrderStatus);
    // If both flags are set, the repetition wins and "W" is written.
    AddText(element, "BezugBeschr",
            position.Details().repetitionDescription  ? "W"
            : position.Details().referenceDescription ? "B"
                                                      : "");
    AddReferences(element, position);
    AddQuantities(context, element, position);
    AddCatalogAssigns(context, element, position.catalogAssigns);
    if (context.withPrices) {
        AddQuantity(element, "EP", position.unitPrice);
        for (std::size_t share = 0; share < position.Details().upShares.size(); ++share) {
            AddQuantity(element, kShareKeys[share], position.Details().upShares[share]);
        }
        AddTotal(element, position);
    }
    // Unlike the shares, this is written without prices too.
    AddQuantity(element, "Zeit", position.Details().timeShare);
    AddDescription(context, element, position.description);
    // The comments themselves are not written; only the kind of loss is noted.
    context.losses.AddIf(!position.Details().bidderComments.empty(), Loss::BidderComments);
    AddFlag(element, "LeitBeschr", position.leadDescription);
    AddForeignOzs(context, element, position.oz, position);
    AddUserAttributes(element, position.userAttributes);
}

// No quantity, unit or unit price of its own is written for a surcharge position. It lists the OZs
// it applies to instead, each in a child with its partial quantity.
void WriteSurchargePosition(const WriteContext& context, GaebNode element, const CVunLvZuschlagsPosition& position) {
    AddOzAndKind(element, position);
    AddFlag(element, "Entf", position.notApplicable);
    AddChangeOrder(element, position.Details().changeOrderNo, position.Details().changeOrderStatus);
    AddReferences(element, position);
    element.AddText("ZuschlArt", SurchargeLetter(position.surchargeKind));
    for (const LvSurchargedOz& surcharged : position.surcharged) {
        const GaebNode target = element.AddChild("ZuschlTMenge");
        target.AddText("OZ", surcharged.oz.GetCompactText());
        AddQuantity(target, "TMenge", surcharged.subQuantity);
    }
    if (context.withPrices) {
        AddAmount(element, "GBZuschl", position.surchargedSum);
        AddPercent(element, "Zuschlag", position.surchargePercent);
        AddTotal(element, position);
    }
    AddDescription(context, element, position.description);
    AddCatalogAssigns(context, element, position.catalogAssigns);
    AddForeignOzs(context, element, position.oz, position);
    AddUserAttributes(element, position.userAttributes);
}

void WriteSubDescription(const WriteContext& context, ComposedBlock element, const CVunLvUB& subDescription) {
    element.AddInt("UbNr", subDescription.number.ToInt());
    AddDescription(context, element, subDescription.description);
    AddFlag(element, "FrMenge", subDescription.freeQuantity);
    AddQuantity(element, "Menge", subDescription.quantity);
    AddText(element, "ME", subDescription.unit, kUnitWidth);
    // The price of a sub description is not written, but it counts as lost only when the export
    // gives prices at all.
    context.losses.AddIf(context.withPrices && subDescription.unitPrice.IsSet(), Loss::SubDescriptionPrices);
    AddUserAttributes(element, subDescription.userAttributes);
}

}  // namespace gaeb2000_export
