/*
 * Fills LV objects from the elements of a GAEB 2000 tree, with one public reader for each kind of
 * element. Both kinds of position gather their values in a PositionValues under a shared key table
 * and then go through ReadPositionBase; the other elements look up their children by name once
 * ReportRepeated has gone over them. Each reader tells the driver which element it is on before it
 * reads the description or title. Repeatable parts are appended to lists, so the objects passed in
 * must start out empty.
 */
#include "import/lv/gaeb2000/element_readers.h"

#include "import/lv/gaeb2000/block_values.h"
#include "import/lv/gaeb2000/text_readers.h"
#include "import/lv/gaeb2000/value_readers.h"

namespace gaeb2000 {
namespace {

// What a position or a surcharge position may hold.
constexpr BlockKeys kPosition{
    std::to_array<std::string_view>({
        "OZ",           "_VunFremdOz",  "ZZGruppeNr",    "ZZLfdNr",   "Beauftragt",  "Bedarf",       "BedarfAuftr",
        "Entf",         "NachtrNr",     "NachtrStatus",  "BezugOZ",   "BezugAusfNr", "NachlassProz", "GB",
        "Beschreibung", "KatZuord",     "_VUN_OENormOZ", "EPAufgl",   "Bezuschl",    "LeitBeschr",   "BezugBeschr",
        "FrMenge",      "Menge",        "ReMenge",       "VaMenge",   "ME",          "Mengensplit",  "EP",
        "Zeit",         "EPAnteil1",    "EPAnteil2",     "EPAnteil3", "EPAnteil4",   "EPAnteil5",    "EPAnteil6",
        "ZuschlArt",    "ZuschlTMenge", "Zuschlag",      "GBZuschl",
    }),
    {"KatZuord", "Mengensplit", "ZuschlTMenge"}};
using PositionValues = BlockValues<kPosition.kCount>;

// What the other elements are read from, but for their sums, lists and additions.
constexpr BlockKeys kGroup{std::to_array<std::string_view>(
    {"OZ", "_VunFremdOz", "Bez", "BezTx", "ZZVGruppeNr", "ZZVLfdNr", "Beauftragt", "Entf", "_VUN_OENormOZ"})};
constexpr BlockKeys kNote{std::to_array<std::string_view>({"Beschreibung"})};
// Beschreibung is no key here, because ReadExecutionDescription takes in every one that it finds.
constexpr BlockKeys kExecutionDescription{std::to_array<std::string_view>({"AusfNr", "AusfBez"})};
constexpr BlockKeys kSubDescription{
    std::to_array<std::string_view>({"UbNr", "FrMenge", "Menge", "ME", "Beschreibung"})};
// KatZuord is left out, since a split may hold several; ReadPartialQuantity gathers them in a
// list.
constexpr BlockKeys kPartialQuantity{std::to_array<std::string_view>({"Menge", "MengeProz"})};
constexpr BlockKeys kSurchargeTarget{std::to_array<std::string_view>({"OZ", "TMenge"})};

// Maps the index of a share to its key: index 0 is EPAnteil1, index 5 is EPAnteil6. ReadPosition
// runs its loop up to the size of upShares, so this table must not have fewer entries than that
// array.
constexpr std::size_t kShareKeys[] = {kPosition["EPAnteil1"], kPosition["EPAnteil2"], kPosition["EPAnteil3"],
                                      kPosition["EPAnteil4"], kPosition["EPAnteil5"], kPosition["EPAnteil6"]};

// The value comes from the element's own OZ, but its raw text is replaced by that of the foreign
// OZ, even when that one is empty. Setting the current element here means that the driver knows
// kind and OZ before the callers read on.
LvOzValue ReadOwnOz(const ReadContext& context, GaebNode element, GaebNode oz, GaebNode foreignOz, LvElement kind) {
    LvOzValue value = context.OzOf(element, oz);
    value.raw = foreignOz.Text();
    context.driver.SetCurrentElement(kind, value.formatted);
    return value;
}

LvOzValue ReadOwnOz(const ReadContext& context, GaebNode element, LvElement kind) {
    return ReadOwnOz(context, element, element.Child("OZ"), element.Child("_VunFremdOz"), kind);
}

// Group and number decide the kind first, and the award letter can only refine it. "B" counts for
// an alternative and "Z" for a base item; in other pairings, such as "B" on a base item, the
// letter changes nothing.
LvAusfArt ReadAusfArt(GaebNode group, GaebNode number, GaebNode award) {
    LvAusfArt art;
    art.Set(ReadInt(group), ReadInt(number));
    const chain awarded = award.Text();
    if (awarded == "B" && art.kind == LvAusfArt::Kind::Alternative) {
        art.kind = LvAusfArt::Kind::AlternativeAwarded;
    } else if (awarded == "Z" && art.kind == LvAusfArt::Kind::Base) {
        art.kind = LvAusfArt::Kind::BaseDeferred;
    }
    return art;
}

// The award flag matters only together with E or M. For any other letter the result is the default
// value, even if awarded is true.
LvBedarfArt ReadBedarfArt(GaebNode demand, bool awarded) {
    using Kind = LvBedarfArt::Kind;
    switch (ReadLetter(demand)) {
        case 'E': return {awarded ? Kind::WithoutTotalAwarded : Kind::WithoutTotal};
        case 'M': return {awarded ? Kind::WithTotalAwarded : Kind::WithTotal};
        default: return {};
    }
}

// Kennzeichen is also the result when the letter is neither A nor P.
CVunLvZuschlagsPosition::Kind ReadSurchargeKind(GaebNode kind) {
    switch (ReadLetter(kind)) {
        case 'A': return CVunLvZuschlagsPosition::Kind::LVGruppe;
        case 'P': return CVunLvZuschlagsPosition::Kind::Liste;
        default: return CVunLvZuschlagsPosition::Kind::Kennzeichen;
    }
}

// A null user object, or one of another class, fails the cast and is left as it is.
void SetOeNormOz(GaebNode oz, CVunLvUserObject* userObject) {
    if (auto* own = dynamic_cast<CVunLvUserKavroObject*>(userObject)) {
        own->text = oz.Text();
    }
}

// What groups have added to them.
void ReadAdditions(const ReadContext& context, GaebNode element, CVunLvObject& object) {
    ReadKatZuord(element, object.catalogAssigns);
    if (context.IsDulm()) {
        SetOeNormOz(element.Child("_VUN_OENormOZ"), object.userObject);
    }
    ReadUserAttributes(element, object.userAttributes);
}

// What both kinds of position have added to them.
void ReadAdditions(const ReadContext& context, GaebNode element, const PositionValues& values, CVunLvObject& object) {
    // Begins at the node already gathered in the values, where the overload for groups has to
    // search the element.
    ReadKatZuord(GaebNodeRange(values[kPosition["KatZuord"]], "KatZuord"), object.catalogAssigns);
    if (context.IsDulm()) {
        SetOeNormOz(values[kPosition["_VUN_OENormOZ"]], object.userObject);
    }
    // Goes through the element for user attributes only if the gathered values report some of its
    // own; groups have no such values and are always gone through.
    if (values.HasOwnValues()) {
        ReadUserAttributes(element, object.userAttributes);
    }
}

// What a surcharge position shares with an ordinary one.
void ReadPositionBase(const ReadContext& context, GaebNode element, const PositionValues& values, LvElement kind,
                      CVunLvPosition& position) {
    // Must stay first: it sets the driver's current element, which the reads below rely on to be
    // this position and not the one before.
    position.oz = ReadOwnOz(context, element, values[kPosition["OZ"]], values[kPosition["_VunFremdOz"]], kind);
    position.ausfArt =
        ReadAusfArt(values[kPosition["ZZGruppeNr"]], values[kPosition["ZZLfdNr"]], values[kPosition["Beauftragt"]]);
    // BedarfAuftr counts for ordinary positions only. With Bedarf "E" and BedarfAuftr set, an
    // ordinary position becomes WithoutTotalAwarded, while a surcharge position stays
    // WithoutTotal.
    position.bedarfArt = ReadBedarfArt(values[kPosition["Bedarf"]],
                                       kind == LvElement::Position && IsYes(values[kPosition["BedarfAuftr"]]));
    position.notApplicable = IsYes(values[kPosition["Entf"]]);
    position.SetDetail(&LvPositionDetails::changeOrderNo, values[kPosition["NachtrNr"]].Text());
    position.SetDetail(&LvPositionDetails::changeOrderStatus, ParseStatus(values[kPosition["NachtrStatus"]]));
    // Without text there is no reference, so the detail is not set at all instead of being set
    // from an empty OZ.
    if (const GaebNode reference = values[kPosition["BezugOZ"]]; reference.HasText()) {
        position.SetDetail(&LvPositionDetails::referenceOz, context.Oz(reference));
    }
    // Same rule as for the OZ: a missing number must not turn into a reference to some default
    // number.
    if (const GaebNode reference = values[kPosition["BezugAusfNr"]]; reference.HasText()) {
        position.SetDetail(&LvPositionDetails::ausfReference, chain(reference.Int()));
    }
    position.SetDetail(&LvPositionDetails::discountPercent, ReadNumber(values[kPosition["NachlassProz"]]));
    position.total = ReadNumber(values[kPosition["GB"]]);
    ReadDescription(context, values[kPosition["Beschreibung"]], position.description);
    ReadAdditions(context, element, values, position);
}

// A part is given either as a quantity or as a percentage, and the quantity wins. With Menge 5 and
// MengeProz 50, quantity becomes 5 and percent is not touched.
LvTeilMenge ReadPartialQuantity(GaebNode split) {
    ReportRepeated(split, kPartialQuantity);
    LvTeilMenge part;
    if (split.Child("Menge").HasText()) {
        part.quantity = ReadNumber(split, "Menge");
    } else {
        part.percent = ReadNumber(split, "MengeProz");
    }
    ReadKatZuord(split, part.catalogAssigns);
    // Code and catalogue of the part are those of its first assignment; the others can be found
    // only in catalogAssigns. The test is needed, as front() on an empty vector is undefined.
    if (!part.catalogAssigns.empty()) {
        part.catalogCode = part.catalogAssigns.front().code;
        part.catalogId = part.catalogAssigns.front().catalogId;
    }
    return part;
}

// Reads the quantities that only ordinary positions have; ReadSurchargePosition does not call it.
void ReadQuantities(const PositionValues& values, CVunLvPosition& position) {
    position.freeQuantity = IsYes(values[kPosition["FrMenge"]]);
    position.quantity = ReadNumber(values[kPosition["Menge"]]);
    // A free quantity is stored twice, as the quantity of the position and as that of the bidder.
    // Both lines above must therefore have run before this test.
    if (position.freeQuantity) {
        position.SetDetail(&LvPositionDetails::bidderQuantity, position.quantity);
    }
    position.SetDetail(&LvPositionDetails::billedQuantity, ReadNumber(values[kPosition["ReMenge"]]));
    position.SetDetail(&LvPositionDetails::predictedQuantity, ReadNumber(values[kPosition["VaMenge"]]));
    position.unit = values[kPosition["ME"]].Text();
    // Each split is appended in turn, and EditDetails is called only if there is at least one.
    for (const GaebNode split : GaebNodeRange(values[kPosition["Mengensplit"]], "Mengensplit")) {
        position.EditDetails().partialQuantities.push_back(ReadPartialQuantity(split));
    }
}

}  // namespace

// The OZ set here is not final: the driver's ReadGruppe may replace it by a shorter parent
// afterwards, if the group was tracked under that one.
void ReadGroup(const ReadContext& context, GaebNode element, CVunLvGruppe& group) {
    ReportRepeated(element, kGroup);
    group.oz = ReadOwnOz(context, element, LvElement::Gruppe);
    ReadTitle(context, element, group.title);
    group.ausfArt = ReadAusfArt(element.Child("ZZVGruppeNr"), element.Child("ZZVLfdNr"), element.Child("Beauftragt"));
    group.notApplicable = IsYes(element, "Entf");
    group.sums = ReadSums(element);
    ReadAdditions(context, element, group);
}

// A note has no OZ, so the driver is told the kind alone.
void ReadNote(const ReadContext& context, GaebNode element, CVunLvHinweistext& note) {
    context.driver.SetCurrentElement(LvElement::Hinweistext);
    ReportRepeated(element, kNote);
    ReadDescription(context, element.Child("Beschreibung"), note.description);
    ReadUserAttributes(element, note.userAttributes);
}

void ReadExecutionDescription(const ReadContext& context, GaebNode element, CVunLvAusfBeschreibung& description) {
    context.driver.SetCurrentElement(LvElement::AusfBeschreibung);
    ReportRepeated(element, kExecutionDescription);
    // The number passes through an integer, so it loses leading zeros: "03" becomes "3".
    description.number = chain(element.Child("AusfNr").Int());
    description.title = element.Text("AusfBez");
    // Every block gets an entry of its own, created first and then filled in place, which keeps
    // them in the order in which they are found.
    for (const GaebNode block : element.Children("Beschreibung")) {
        ReadDescription(context, block, description.descriptions.emplace_back());
    }
    ReadUserAttributes(element, description.userAttributes);
}

// Adds to the shared base what only an ordinary position has: flags, quantities, unit price, time
// and price shares. The base must come first, since it also tells the driver which position is
// being read.
void ReadPosition(const ReadContext& context, GaebNode element, CVunLvPosition& position) {
    const PositionValues values(element, kPosition);
    ReadPositionBase(context, element, values, LvElement::Position, position);
    position.upBreakdownRequest = IsYes(values[kPosition["EPAufgl"]]);
    position.toBeSurcharged = IsYes(values[kPosition["Bezuschl"]]);
    position.leadDescription = IsYes(values[kPosition["LeitBeschr"]]);
    // One letter feeds two flags, so at most one of them is true: "W" sets the repetition, "B" the
    // reference, and anything else leaves both false.
    const char reference = ReadLetter(values[kPosition["BezugBeschr"]]);
    position.SetDetail(&LvPositionDetails::repetitionDescription, reference == 'W');
    position.SetDetail(&LvPositionDetails::referenceDescription, reference == 'B');

    ReadQuantities(values, position);
    position.unitPrice = ReadNumber(values[kPosition["EP"]]);
    position.SetDetail(&LvPositionDetails::timeShare, ReadNumber(values[kPosition["Zeit"]]));
    // The model's array sets the number of rounds, not the upShareCount of the header. Every share
    // is therefore set, whether or not the file names it.
    for (std::size_t share = 0; share < position.Details().upShares.size(); ++share) {
        position.SetUpShare(share, ReadNumber(values[kShareKeys[share]]));
    }
}

// Uses the same key table as an ordinary position, but reads neither quantities nor unit price
// from it. In their place come the kind of surcharge, its targets, the percentage and the sum it
// applies to.
void ReadSurchargePosition(const ReadContext& context, GaebNode element, CVunLvZuschlagsPosition& position) {
    const PositionValues values(element, kPosition);
    ReadPositionBase(context, element, values, LvElement::ZuschlagsPosition, position);
    position.surchargeKind = ReadSurchargeKind(values[kPosition["ZuschlArt"]]);
    // Targets are taken over whatever the kind of surcharge is, not only for Liste.
    for (const GaebNode target : GaebNodeRange(values[kPosition["ZuschlTMenge"]], "ZuschlTMenge")) {
        ReportRepeated(target, kSurchargeTarget);
        // The OZ of a target is read through the context directly and not with ReadOwnOz, which
        // would make the target the driver's current element in place of the surcharge position.
        position.surcharged.push_back({context.Oz(target.Child("OZ")), ReadNumber(target, "TMenge")});
    }
    position.surchargePercent = ReadNumber(values[kPosition["Zuschlag"]]);
    position.surchargedSum = ReadNumber(values[kPosition["GBZuschl"]]);
}

void ReadSubDescription(const ReadContext& context, GaebNode element, CVunLvUB& subDescription) {
    ReportRepeated(element, kSubDescription);
    // Read ahead of SetCurrentElement, which takes the number to tell this sub-description from
    // others.
    subDescription.number = chain(element.Child("UbNr").Int());
    context.driver.SetCurrentElement(LvElement::UB, subDescription.number);
    subDescription.freeQuantity = IsYes(element, "FrMenge");
    subDescription.quantity = ReadNumber(element, "Menge");
    subDescription.unit = element.Text("ME");
    ReadDescription(context, element.Child("Beschreibung"), subDescription.description);
    ReadUserAttributes(element, subDescription.userAttributes);
}

}  // namespace gaeb2000
