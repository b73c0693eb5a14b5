/*
 * Turns the reader's current record, m_element, into the LV object that the caller passes in. Each
 * Read method copies fields from m_element and asks m_reader for what goes with the same record:
 * text lines, partial quantities and private lines. Groups and positions call ReadOz before
 * anything that needs the OZ, since ReadAusfArt names it in its note. ReadDescription and ReadText
 * are shared by positions, hints, execution descriptions and sub-descriptions.
 * ReadAusfBeschreibung alone moves the reader on, and it puts back the record that it read too
 * many.
 */
#include <algorithm>

#include "base/gaeb90/layout.h"
#include "base/texts/texts.h"
#include "import/lv/gaeb90/driver.h"
#include "import/lv/gaeb90/values.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/import_texts.h"
#include "lvmodel/values/amounts.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

using namespace gaeb90;

// A mark other than E or M, a blank included, gives Normal.
LvBedarfArt::Kind DemandKind(char mark) {
    using enum LvBedarfArt::Kind;
    return mark == 'E' ? WithoutTotal : mark == 'M' ? WithTotal : Normal;
}

LvAusfArt::Kind AlternativeKind(char mark) {
    using enum LvAusfArt::Kind;
    return mark == 'A' ? Alternative : mark == 'G' ? Base : Normal;
}

}  // namespace

bool CVunLvGAEB90ImpDriver::ReadGruppe(CVunLvGruppe& group) {
    group.inferred = m_element.kind == VunLvGaebKind::InferredGroup;
    group.oz = ReadOz(LvElement::Gruppe);
    ReadText(VunLvGaebTextList::Both, group.title, LvTextPart::Short);
    // The title claims the plain-text form only when there is a title. ReadDescription differs in
    // this and sets the form even for an empty text.
    if (!group.title.shortAscii.IsEmpty()) {
        group.title.forms |= LvTextForm::Ascii;
    }
    ConvertText(group.title, LvTextContext::GroupLabel);
    group.ausfArt = ReadAusfArt(group.oz);
    group.sums = MakeSums(m_element.sums);
    ReadZA(VunLvGaebImpGetPrivateZA(*m_reader), group.userAttributes);
    return true;
}

bool CVunLvGAEB90ImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    SetCurrentElement(LvElement::Hinweistext);
    note.level = Level();
    ReadDescription(note.description);
    ReadZA(VunLvGaebImpGetPrivateZA(*m_reader), note.userAttributes);
    return true;
}

// Its texts are elements of their own, so this reads on to the first element that is none of them.
bool CVunLvGAEB90ImpDriver::ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) {
    // Number and title are taken before the loop, because each step of the loop overwrites
    // m_element with the next record.
    SetCurrentElement(LvElement::AusfBeschreibung, m_element.executionNumber);
    description.level = Level();
    description.number = m_element.executionNumber;
    description.title = m_element.executionTitle;
    // The body runs once for the current record before the reader moves, so private lines of the
    // description itself are kept too. A description followed by two texts and a position gives
    // two entries in descriptions, and the position ends the loop.
    do {
        if (m_element.kind == VunLvGaebKind::ExecutionText) {
            ReadDescription(description.descriptions.emplace_back());
        }
        ReadZA(VunLvGaebImpGetPrivateZA(*m_reader), description.userAttributes);
    } while (VunLvGaebImpPos(*m_reader, m_element) == VunLvGaebResult::Ok &&
             m_element.kind == VunLvGaebKind::ExecutionText);
    // The record that ended the loop belongs to the next element. Without this step, the following
    // read would pass over it.
    VunLvGaebImpPosUnget(*m_reader, m_element);
    return true;
}

bool CVunLvGAEB90ImpDriver::ReadPosition(CVunLvPosition& position) {
    const VunLvGaebPos& source = m_element;
    position.oz = ReadOz(LvElement::Position);
    position.ausfArt = ReadAusfArt(position.oz);
    position.bedarfArt.kind = DemandKind(source.demandKind);
    position.notApplicable = source.omittedMark == 'R';
    position.upBreakdownRequest = source.hasBreakdown;
    position.toBeSurcharged = source.surchargeMark == 'E';
    position.leadDescription = source.positionKind == 'L';
    position.SetDetail(&LvPositionDetails::changeOrderNo, source.supplementNumber);

    position.SetDetail(&LvPositionDetails::repetitionDescription,
                       source.referenceMark == 'A' || source.referenceMark == 'W');
    position.SetDetail(&LvPositionDetails::referenceDescription, source.referenceMark == 'B');
    // Without a reference the detail stays unset, so no OZ is made from an empty text.
    if (!source.referenceOz.IsEmpty()) {
        position.SetDetail(&LvPositionDetails::referenceOz, MakeOz(source.referenceOz));
    }
    position.SetDetail(&LvPositionDetails::ausfReference, source.executionNumber);

    // Two source fields with similar names part here: asksQuantity is the flag that the bidder is
    // to give a quantity, while source.freeQuantity is the number that goes into bidderQuantity
    // below.
    position.freeQuantity = source.asksQuantity;
    position.quantity = ReadQuantity();
    position.SetDetail(&LvPositionDetails::bidderQuantity, UnlessZero(source.freeQuantity));
    position.unit = source.unit;
    for (const VunLvGaebMengen& row : VunLvGaebImpGetMengen(*m_reader)) {
        position.EditDetails().partialQuantities.push_back({.quantity = UnlessZero(row.quantity),
                                                            .catalogCode = row.catalogCode,
                                                            .catalogId = row.catalogId,
                                                            .date = MakeDate(row.date)});
    }

    ReadPrices(position);
    ReadDescription(position.description);
    ReadZA(VunLvGaebImpGetPrivateZA(*m_reader), position.userAttributes);
    return true;
}

bool CVunLvGAEB90ImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    // The fields shared with other positions come first. If they can't be read, the surcharge
    // fields stay untouched and the failure goes to the caller.
    if (!DoReadPosition(position)) {
        return false;
    }
    position.surchargeKind = CVunLvZuschlagsPosition::Kind::Kennzeichen;
    position.surchargePercent = UnlessZero(m_element.surchargePercent);
    position.surchargedSum = UnlessZero(m_element.surchargedSum);
    return true;
}

bool CVunLvGAEB90ImpDriver::ReadUB(CVunLvUB& subDescription) {
    // A sub-description has only a number. ReadOz is not called, so m_oz keeps the OZ of the group
    // or position read before.
    subDescription.number = m_element.subNumber;
    SetCurrentElement(LvElement::UB, subDescription.number);
    subDescription.freeQuantity = m_element.asksQuantity;
    subDescription.quantity = ReadQuantity();
    subDescription.unit = m_element.unit;
    ReadDescription(subDescription.description);
    ReadZA(VunLvGaebImpGetPrivateZA(*m_reader), subDescription.userAttributes);
    return true;
}

// Blank counts a lump-sum unit once, so its written 0 is a quantity.
LvNumber CVunLvGAEB90ImpDriver::ReadQuantity() const {
    // The unit is compared without outer blanks and without regard to case. With this unit, a
    // written 0 comes back as a set 0. A blank field, or a 0 with another unit, goes through
    // UnlessZero and comes back as not set.
    const bool lumpSumZero = m_element.quantityGiven && EqualsNoCase(Trimmed(m_element.unit), kLumpSumUnit);
    return lumpSumZero ? LvNumber(m_element.quantity) : UnlessZero(m_element.quantity);
}

LvOzValue CVunLvGAEB90ImpDriver::ReadOz(LvElement element) {
    // m_oz is shared by the driver's methods and goes on changing with later elements. The caller
    // gets a copy, so the OZ in its object stays as it is now.
    m_oz.SetRawText(m_element.foreignOz);
    SetCurrentElement(element, m_oz.formatted);
    return m_oz;
}

// The Zuordnungszahl has three digits for the set of alternatives and one for the member of it.
LvAusfArt CVunLvGAEB90ImpDriver::ReadAusfArt(const LvOzValue& oz) {
    // For example, 0121 gives group 12 and member 1.
    const LvAusfArt art{.group = m_element.assignmentNumber.Left(3).ToInt(),
                        .number = m_element.assignmentNumber.Mid(3).ToInt(),
                        .kind = AlternativeKind(m_element.alternativeKind)};
    if (art.IsValid()) {
        return art;
    }
    // An assignment that is not valid loses its group and member, but the kind from the mark is
    // kept. The note names the OZ so that the user can find the position.
    AddNote(VunResChainArgGet(LvImportMsg::AssignmentDropped, oz.formatted));
    return {.kind = art.kind};
}

void CVunLvGAEB90ImpDriver::ReadPrices(CVunLvPosition& position) const {
    const VunLvGaebPos& source = m_element;
    position.unitPrice = UnlessZero(source.unitPrice);
    // The file holds a factor, the model a percentage: 0.95 becomes 5. A factor of 0 stands for no
    // discount and leaves the percentage unset.
    position.SetDetail(&LvPositionDetails::discountPercent, DiscountPercent(source.discountFactor));
    // The file gives the total before the discount.
    position.total = UnlessZero(source.total);
    // The percentage is tested, not the factor, so a missing discount can't turn the total into 0.
    // With factor 0.95 a total of 1000 becomes 950; with factor 0 it stays 1000.
    if (position.Details().discountPercent.IsSet() && position.total.IsSet()) {
        position.total = RoundAmount(source.discountFactor * source.total);
    }
    if (source.read.Has(VunLvGaebRead::Shares)) {
        position.SetDetail(&LvPositionDetails::timeShare, UnlessZero(source.timeShare));
        // A header without a share count means that all kVunLvGaebShares places are taken. A
        // larger count is cut to that number, which bounds the copy below.
        const int count = m_head.shareCount > 0 ? std::min(m_head.shareCount, kVunLvGaebShares) : kVunLvGaebShares;
        // The shares are changed in a copy and stored as a whole, so places beyond count keep what
        // the position already held.
        LvUnitPriceShares shares = position.Details().upShares;
        std::copy_n(source.shares.begin(), count, shares.begin());
        position.SetDetail(&LvPositionDetails::upShares, shares);
    }
}

void CVunLvGAEB90ImpDriver::ReadDescription(LvDescription& description) {
    // The details are created only if there are such lines. ReadZA passes over the same record
    // type, so the reference does not turn up again among the user attributes.
    if (const auto stlbLines = VunLvGaebImpGetPrivateZA(*m_reader, kStlbRecord); !stlbLines.empty()) {
        description.EditDetails().stlb.Emplace() = ReadStlb(stlbLines);
    }
    description.SetDetail(&LvDescriptionDetails::stlnr, m_element.standardTextNumber);
    description.complTSA = m_element.hasClientCompletions;
    description.complTSB = m_element.hasBidderCompletions;

    LvText& text = description.text;
    ReadText(VunLvGaebTextList::Short, text, LvTextPart::Short);
    ReadText(VunLvGaebTextList::Long, text, LvTextPart::Long);
    // Hints of this dialect get a fixed heading if they bring no short text. That can be told only
    // after both lists are read, and it has to happen before ConvertText so that the heading is
    // converted as well.
    if (GetIndex() == LvImportSlot::kOstrelSoftware && m_element.kind == VunLvGaebKind::Hint &&
        text.shortAscii.IsEmpty()) {
        text.shortAscii = "Hinweis:";
    }
    text.forms |= LvTextForm::Ascii;
    ConvertText(text, LvTextContext::Description);
}

// Appends to the part's plain text and its fields.
void CVunLvGAEB90ImpDriver::ReadText(VunLvGaebTextList list, LvText& text, LvTextPart part) const {
    LvTextTokens fields = text.Fields(part);
    // The builder works on the local fields, which go back into the text at the end of the method.
    CVunLvTextASCIIBuilder builder(text.Ascii(part), fields);
    bool complete = true;
    // A null line marks the end of the list.
    for (std::size_t i = 0; const VunLvGaebTextLine* line = VunLvGaebImpGetText(*m_reader, list, i); ++i) {
        // Text without a completion belongs to no party. With a completion, mark A gives A and
        // every other mark gives B.
        const char party = line->completion.IsEmpty() ? ' ' : line->mark == 'A' ? 'A' : 'B';
        if (!builder.AddText(line->text, party, line->completion)) {
            complete = false;
            break;
        }
    }
    // If the builder refuses a line, reading stops there and the text is not finished off. The
    // fields gathered up to then are still stored.
    if (complete) {
        builder.Finish();
    }
    text.ReplaceFields(part, std::move(fields));
}
