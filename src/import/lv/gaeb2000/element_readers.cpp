#include "import/lv/gaeb2000/element_readers.h"

#include "import/lv/gaeb2000/text_readers.h"
#include "import/lv/gaeb2000/value_readers.h"

namespace gaeb2000 {
namespace {

constexpr std::string_view kShareKeys[] = {"EPAnteil1", "EPAnteil2", "EPAnteil3",
                                           "EPAnteil4", "EPAnteil5", "EPAnteil6"};

LvOzValue ReadOwnOz(const ReadContext& context, GaebNode element, LvElement kind) {
    LvOzValue oz = context.Oz(element.Child("OZ"));
    oz.raw = element.Text("_VunFremdOz");
    context.driver.SetCurrentElement(kind, oz.formatted);
    return oz;
}

LvAusfArt ReadAusfArt(GaebNode element, std::string_view groupKey, std::string_view numberKey) {
    LvAusfArt art;
    art.Set(element.Child(groupKey).Int(), element.Child(numberKey).Int());
    const chain award = element.Text("Beauftragt");
    if (award == "B" && art.kind == LvAusfArt::Kind::Alternative) {
        art.kind = LvAusfArt::Kind::AlternativeAwarded;
    } else if (award == "Z" && art.kind == LvAusfArt::Kind::Base) {
        art.kind = LvAusfArt::Kind::BaseDeferred;
    }
    return art;
}

LvBedarfArt ReadBedarfArt(GaebNode element, bool awarded) {
    using Kind = LvBedarfArt::Kind;
    switch (ReadLetter(element, "Bedarf")) {
        case 'E': return {awarded ? Kind::WithoutTotalAwarded : Kind::WithoutTotal};
        case 'M': return {awarded ? Kind::WithTotalAwarded : Kind::WithTotal};
        default: return {};
    }
}

CVunLvZuschlagsPosition::Kind ReadSurchargeKind(GaebNode element) {
    switch (ReadLetter(element, "ZuschlArt")) {
        case 'A': return CVunLvZuschlagsPosition::Kind::LVGruppe;
        case 'P': return CVunLvZuschlagsPosition::Kind::Liste;
        default: return CVunLvZuschlagsPosition::Kind::Kennzeichen;
    }
}

void SetOeNormOz(GaebNode element, CVunLvUserObject* userObject) {
    if (auto* own = dynamic_cast<CVunLvUserKavroObject*>(userObject)) {
        own->text = element.Text("_VUN_OENormOZ");
    }
}

// What groups and both kinds of position may have added to them.
void ReadAdditions(const ReadContext& context, GaebNode element, CVunLvObject& object) {
    ReadKatZuord(element, object.catalogAssigns);
    if (context.IsDulm()) {
        SetOeNormOz(element, object.userObject);
    }
    ReadUserAttributes(element, object.userAttributes);
}

// What a surcharge position shares with an ordinary one.
void ReadPositionBase(const ReadContext& context, GaebNode element, LvElement kind, CVunLvPosition& position) {
    position.oz = ReadOwnOz(context, element, kind);
    position.ausfArt = ReadAusfArt(element, "ZZGruppeNr", "ZZLfdNr");
    position.bedarfArt = ReadBedarfArt(element, kind == LvElement::Position && IsYes(element, "BedarfAuftr"));
    position.notApplicable = IsYes(element, "Entf");
    position.changeOrderNo = element.Text("NachtrNr");
    position.changeOrderStatus = ParseStatus(element.Child("NachtrStatus"));
    if (const GaebNode reference = element.Child("BezugOZ"); reference.HasText()) {
        position.referenceOz = context.Oz(reference);
    }
    if (const GaebNode reference = element.Child("BezugAusfNr"); reference.HasText()) {
        position.ausfReference = chain(reference.Int());
    }
    position.discountPercent = ReadNumber(element, "NachlassProz");
    position.total = ReadNumber(element, "GB");
    ReadDescription(context, element.Child("Beschreibung"), position.description);
    ReadAdditions(context, element, position);
}

LvTeilMenge ReadPartialQuantity(GaebNode split) {
    LvTeilMenge part;
    if (split.Child("Menge").HasText()) {
        part.quantity = ReadNumber(split, "Menge");
    } else {
        part.percent = ReadNumber(split, "MengeProz");
    }
    ReadKatZuord(split, part.catalogAssigns);
    if (!part.catalogAssigns.empty()) {
        part.catalogCode = part.catalogAssigns.front().code;
        part.catalogId = part.catalogAssigns.front().catalogId;
    }
    return part;
}

void ReadQuantities(GaebNode element, CVunLvPosition& position) {
    position.freeQuantity = IsYes(element, "FrMenge");
    position.quantity = ReadNumber(element, "Menge");
    if (position.freeQuantity) {
        position.bidderQuantity = position.quantity;
    }
    position.billedQuantity = ReadNumber(element, "ReMenge");
    position.predictedQuantity = ReadNumber(element, "VaMenge");
    position.unit = element.Text("ME");
    for (const GaebNode split : element.Children("Mengensplit")) {
        position.partialQuantities.push_back(ReadPartialQuantity(split));
    }
}

}  // namespace

void ReadGroup(const ReadContext& context, GaebNode element, CVunLvGruppe& group) {
    group.oz = ReadOwnOz(context, element, LvElement::Gruppe);
    ReadTitle(context, element, group.title);
    group.ausfArt = ReadAusfArt(element, "ZZVGruppeNr", "ZZVLfdNr");
    group.notApplicable = IsYes(element, "Entf");
    group.sums = ReadSums(element);
    ReadAdditions(context, element, group);
}

void ReadNote(const ReadContext& context, GaebNode element, CVunLvHinweistext& note) {
    context.driver.SetCurrentElement(LvElement::Hinweistext);
    ReadDescription(context, element.Child("Beschreibung"), note.description);
    ReadUserAttributes(element, note.userAttributes);
}

void ReadExecutionDescription(const ReadContext& context, GaebNode element, CVunLvAusfBeschreibung& description) {
    context.driver.SetCurrentElement(LvElement::AusfBeschreibung);
    description.number = chain(element.Child("AusfNr").Int());
    description.title = element.Text("AusfBez");
    for (const GaebNode block : element.Children("Beschreibung")) {
        ReadDescription(context, block, description.descriptions.emplace_back());
    }
    ReadUserAttributes(element, description.userAttributes);
}

void ReadPosition(const ReadContext& context, GaebNode element, CVunLvPosition& position) {
    ReadPositionBase(context, element, LvElement::Position, position);
    position.upBreakdownRequest = IsYes(element, "EPAufgl");
    position.toBeSurcharged = IsYes(element, "Bezuschl");
    position.leadDescription = IsYes(element, "LeitBeschr");
    const char reference = ReadLetter(element, "BezugBeschr");
    position.repetitionDescription = reference == 'W';
    position.referenceDescription = reference == 'B';

    ReadQuantities(element, position);
    position.unitPrice = ReadNumber(element, "EP");
    position.timeShare = ReadNumber(element, "Zeit");
    for (std::size_t share = 0; share < position.upShares.size(); ++share) {
        position.upShares[share] = ReadNumber(element, kShareKeys[share]);
    }
}

void ReadSurchargePosition(const ReadContext& context, GaebNode element, CVunLvZuschlagsPosition& position) {
    ReadPositionBase(context, element, LvElement::ZuschlagsPosition, position);
    position.surchargeKind = ReadSurchargeKind(element);
    for (const GaebNode target : element.Children("ZuschlTMenge")) {
        position.surcharged.push_back({context.Oz(target.Child("OZ")), ReadNumber(target, "TMenge")});
    }
    position.surchargePercent = ReadNumber(element, "Zuschlag");
    position.surchargedSum = ReadNumber(element, "GBZuschl");
}

void ReadSubDescription(const ReadContext& context, GaebNode element, CVunLvUB& subDescription) {
    subDescription.number = chain(element.Child("UbNr").Int());
    context.driver.SetCurrentElement(LvElement::UB, subDescription.number);
    subDescription.freeQuantity = IsYes(element, "FrMenge");
    subDescription.quantity = ReadNumber(element, "Menge");
    subDescription.unit = element.Text("ME");
    ReadDescription(context, element.Child("Beschreibung"), subDescription.description);
    ReadUserAttributes(element, subDescription.userAttributes);
}

}  // namespace gaeb2000
