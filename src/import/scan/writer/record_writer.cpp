/*
 * Turns the records of an LV, as an import driver has read them, into document lines laid out in
 * fixed columns. The caller first resets the state with StartRecords, then writes the header, then
 * groups, positions and texts in their order. A record begins a block, puts its pieces on the
 * current line, commits it and goes on with tagged elements and text lines; the first line that
 * fails ends the record with false. Meanwhile the writer gathers what can only be settled at the
 * end: new units, rounded positions and texts that the header did not declare. StoreNewUnits,
 * NameRoundedPositions and CorrectTextVersion then act on that.
 */
#include "import/scan/writer/record_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/number_text.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "framework/line_iterator.h"
#include "import/scan/scan_import_texts.h"
#include "import/scan/writer/layout.h"
#include "lvmodel/elements/typed_elements.h"
#include "lvmodel/values/amounts.h"
#include "lvmodel/values/oz_mask.h"
#include "platform/os/code_page.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"

using namespace ImportLayout;

namespace {

using Code = ScanLvCode;
using Flag = CScanLvElementBool;

// The mark of long texts and also of group titles, which go through the same WriteTextLines.
constexpr ScanMarkCode kLongText = ScanMarkCode::PosText | ScanMarkCode::Fixed;
// Stands in for the unit of a quantity that has none, since the quantity would not be recognised
// alone.
constexpr std::string_view kMissingUnit = "----";

// By ScanImpPosition::Kind. Recognition finds these by their text.
constexpr std::string_view kPositionBanners[] = {"",
                                                 "*** Grundposition",
                                                 "*** Alternativposition",
                                                 "*** Bedarfsposition ohne GB",
                                                 "*** Bedarfsposition mit GB",
                                                 "*** Textposition"};

// By ScanImpGroup::Area, which is also the variant of their mark.
constexpr std::string_view kAreaBanners[] = {"", "*** Grundbereich", "**** Alternativbereich", "**** Bedarfsbereich"};

// Keeps decimals and width together, so that the check for rounding uses the same precision as the
// text that is written.
struct NumberField {
    int decimals;
    int width;

    // An unset number gives blanks over the full width, so that whatever follows it on the line
    // stays in its column.
    chain Text(LvNumber number) const {
        return number.IsSet() ? chain(number.GetValue(), decimals, kNumberGerman | kNumberGrouped, width)
                              : chain(' ', width);
    }

    // What lies beyond the 15th digit is no part of the number.
    // However small the change, a value that rounding turns into zero has changed.
    bool Rounds(double value) const {
        // With 3 decimals, 12.3456 becomes 12.346 and differs by 0.0004, far above the tolerance
        // of about 1.2e-13, so it counts as rounded. 0.0004 becomes 0 and counts by the first
        // condition. The tolerance is relative, but for values below 1 it stays at 1e-14.
        const double rounded = VunRound(value, decimals);
        return (rounded == 0 && value != 0) || std::abs(value - rounded) > std::max(std::abs(value), 1.0) * 1e-14;
    }
};

// Ends where it did when OZs had 19 columns, so that units keep theirs.
constexpr NumberField kQuantity{.decimals = 3, .width = 14};
constexpr NumberField kUnitPrice{.decimals = 3, .width = 18};
constexpr NumberField kTotal{.decimals = 2, .width = 20};

constexpr std::string_view kUnitPriceLabel = "Ep: ";
constexpr std::string_view kTotalLabel = "Gp: ";

// An unset number becomes an empty element, which lets callers list their numbers without testing
// each one.
CScanLvElement Number(Code code, LvNumber number, int decimals = TBetrag::kDecimals) {
    return number.IsSet() ? CScanLvElementDouble(code, number.GetValue(), decimals) : CScanLvElement();
}

// The element or, when it has no value, its tag alone where the flag asks for that.
CScanLvElement OrFlag(CScanLvElement element, Code code, bool flag) {
    // The tag alone says that something is asked for or present although its value is unknown.
    // With a value the flag no longer matters.
    return element.IsEmpty() ? Flag(code, flag) : std::move(element);
}

CScanLvElement BreakdownOf(const ScanImpBreakdown& breakdown) {
    // Without a time share or any other share there is nothing to lay out, so only the request for
    // a breakdown can be left to write. WritePositionElements tests the same values beforehand,
    // and the two conditions must stay in step.
    if (breakdown.timeShare.IsNull() && std::ranges::all_of(breakdown.shares, &LvNumber::IsNull)) {
        return Flag(Code::EPAufgliederung, breakdown.requested);
    }
    return OrFlag(CScanLvElementEPAufgliederung(Code::EPAufgliederung, breakdown.timeShare, breakdown.shares),
                  Code::EPAufgliederung, breakdown.requested);
}

CScanLvElement StatusOf(const ScanImpItem& item) {
    // For None the code chosen is Zurueckgestellt, but the flag is false, so the choice has no
    // effect. Deferred gives the same code with true.
    return Flag(item.status == ScanImpStatus::Awarded ? Code::Beauftragt : Code::Zurueckgestellt,
                item.status != ScanImpStatus::None);
}

// Most items have neither, and an element that writes nothing need not be built.
CScanLvElement AssignmentOf(const ScanImpItem& item) {
    // Group 0 means that there is no assignment, whatever the alternative number holds.
    return item.alternativeGroup == 0
               ? CScanLvElement()
               : CScanLvElementZuordnungsZahl(Code::Zuordnungszahl, item.alternativeGroup, item.alternativeNumber);
}

CScanLvElement ForeignOzOf(const ScanImpItem& item) {
    return item.foreignOz.IsEmpty() ? CScanLvElement() : CScanLvElementFremdOz(Code::FremdOz, item.foreignOz);
}

CScanLvElement SurchargeOf(const ScanImpPosition& position) {
    // The amount and the percentage count only where the position is declared a surcharge;
    // otherwise they are ignored.
    if (!position.isSurcharge) {
        return {};
    }
    return CScanLvElementZuschlagsPos(Code::Zuschlagsposition, position.surchargedAmount, position.surchargePercent);
}

LvIdentification IdentificationOf(const ScanImpHeader& header) {
    // Unlike the header lines, the identification takes the project description whole, and the
    // date as display text.
    return {.currencyCode = header.currency,
            .currencyName = header.currencyLabel,
            .lvName = header.lvName,
            .lvDescription = header.lvDescription,
            .lvDate = header.lvDate.IsEmpty() ? chain() : header.lvDate.GetDisplayDate(),
            .projectDescription = header.projectDescription,
            .clientDescription = header.clientName,
            .bidderDescription = header.bidderName};
}

}  // namespace

// Must run before WriteHeader, which sets the OZ width and the text version that are reset here.
// m_textVersionLine needs no reset: it is read only once undeclared texts were found, and that
// takes a text version from WriteHeader, which sets the line as well.
void ScanRecordWriter::StartRecords() {
    m_positions = 0;
    m_rounded = {};
    m_ozWidth = 0;
    m_pricesWritten = false;
    m_textVersion = ScanTextVersion::KurzLang;
    m_hasUndeclaredTexts = false;
    m_newUnitKeys.clear();
    m_newUnits.clear();
    m_knownUnits.clear();
}

bool ScanRecordWriter::WriteHeader(const ScanImpHeader& header) {
    // The mask has no dots between its levels, but a written OZ does. A mask of 9 characters with
    // 3 levels thus permits OZs of 9 + 2 = 11 columns.
    const int dots = LvOzMask::FromMaskText(header.ozMask).GetLevelCount() - 1;
    m_ozWidth = header.ozMask.Len() + dots;
    SetPageTitles(header.lvName, header.lvDescription, header.currency);
    Document().Identification() = IdentificationOf(header);
    if (!WriteFileTypeInfo()) {
        return false;
    }
    BeginBlock();
    // The result is kept rather than returned at once, so that the block is ended after a failure
    // too.
    const bool ok = WriteHeaderElements(header);
    m_textVersion = header.textVersion;
    // The line count is the number of the Textfassung line only while that element is written
    // last. CorrectTextVersion overwrites this line, so a new header element must go in before it.
    m_textVersionLine = Document().GetLineCount();  // it is the last of the elements
    EndBlock();
    return ok;
}

bool ScanRecordWriter::WriteHeaderElements(const ScanImpHeader& header) {
    // What the line has left behind a tag. A longer description goes on in the next element.
    constexpr int kValueWidth = kScanLineColumns - kTextColumn - kScanLvTagWidth;

    bool ok = WriteElement({Code::ProjektName, header.projectName});
    // Each part gets a ProjektBez tag of its own, and the loop stops at the first line that fails.
    for (IterLinesOfChain lines(header.projectDescription, kValueWidth); ok && !lines.IsEnd(); lines.Next()) {
        ok = WriteElement({Code::ProjektBez, lines.Line()});
    }
    return ok && WriteElements({
                     CScanLvElementWaehrung(Code::Waehrung, header.currency, header.currencyLabel),
                     header.dp != 0 ? CScanLvElementInt(Code::DP, header.dp) : CScanLvElement(),
                     {Code::LVName, header.lvName},
                     {Code::LVBez, header.lvDescription},
                     CScanLvElementDateTime(Code::LVDatum, header.lvDate),
                     {Code::AGBez, header.clientName},
                     {Code::AGVergabeNr, header.clientAwardNo},
                     {Code::AGDVNr, header.clientDpNo},
                     {Code::ANBez, header.bidderName},
                     {Code::ANVergabeNr, header.bidderAwardNo},
                     {Code::ANDVNr, header.bidderDpNo},
                     {Code::BieterNr, header.bidderNo},
                     {Code::ANSachbearbeiter, header.bidderClerk},
                     CScanLvElementDateTime(Code::Eroeffnungstermin, header.openingDate),
                     CScanLvElementDateTime(Code::Zuschlagsfrist, header.awardPeriodEnd),
                     CScanLvElementEPAnteile(Code::EPAnteile, header.shareCount, header.shareNames, header.timeUnit),
                     Number(Code::LVSumme, header.sum),
                     Number(Code::LVNachlassProzent, header.discountPercent),
                     Number(Code::LvNachlassBetrag, header.discountAmount),
                     Number(Code::LVSummeMitNachlass, header.sumAfterDiscount),
                     Number(Code::LvSummePauschal, header.lumpSum),
                     Number(Code::UST, header.vatPercent),
                     Number(Code::USTBetrag, header.vatAmount),
                     Number(Code::LVSummeBrutto, header.grossSum),
                     {Code::OZMaske, header.ozMask},
                     {Code::LVStufenBez, header.levelNames},
                     CScanLvElementKurzLang(Code::Textfassung, header.textVersion),
                 });
}

bool ScanRecordWriter::WriteGroup(const ScanImpGroup& group) {
    // The area serves both as index into kAreaBanners and as variant of the mark, so a new area
    // needs its banner at the matching place.
    const int area = static_cast<int>(group.area);
    BeginBlock();
    if (!WriteBanner(kAreaBanners[area], WithVariant(ScanMarkCode::PosArt, area) | ScanMarkCode::Fixed) ||
        !StartOzLine(group.oz)) {
        return false;
    }
    // A total shares the line of a short OZ and closes it, so the title then starts on the next
    // line. Without a total the line stays open for the title.
    if (group.total.IsSet()) {
        PutPrice({kTotalLabel, kTotal.Text(group.total)}, kTotalColumn, true);
        if (!CommitLine()) {
            return false;
        }
    }
    // The first line of the title shares the line of the OZ.
    return WriteTextLines(group.title, kLongText) && (LineLength() == 0 || CommitLine()) &&
           WriteElements({
               Flag(Code::Entfaellt, group.dropped),
               StatusOf(group),
               AssignmentOf(group),
               ForeignOzOf(group),
               {Code::OenormOz, group.oenormOz},
           });
}

bool ScanRecordWriter::WritePosition(const ScanImpPosition& position) {
    // Counted before anything is written, so the first position has number 1 when CheckDecimals
    // records it.
    ++m_positions;
    BeginBlock();
    if (!WriteBanner(kPositionBanners[static_cast<int>(position.kind)], ScanMarkCode::None) ||
        !StartOzLine(position.oz)) {
        return false;
    }
    // A text position gets neither quantity nor prices on its line. Its unit is still noted, so
    // that it reaches the unit list if it is new.
    if (position.kind == ScanImpPosition::Kind::Text) {
        NoteUnit(position.unit);
    } else {
        CheckDecimals(position);
        PutQuantity(position.quantity, position.unit);
        // One price is enough for both labels to be written. If only the total is set, 18 blanks
        // stand behind "Ep: " and keep "Gp: " in its usual column, and the null unit price causes
        // the total to be marked.
        if (position.unitPrice.IsSet() || position.total.IsSet()) {
            PutPrice(
                {kUnitPriceLabel, kUnitPrice.Text(position.unitPrice), " ", kTotalLabel, kTotal.Text(position.total)},
                kUnitPriceColumn, position.unitPrice.IsNull());
        }
    }
    NoteTexts(position.text);
    // Surcharge values are written as an element and not through PutPrice, so they have to be
    // counted as prices here.
    m_pricesWritten |= position.isSurcharge && (position.surchargedAmount.IsSet() || position.surchargePercent.IsSet());
    // The line with the OZ, quantity and prices must be committed first, since the elements, texts
    // and partial quantities follow on lines of their own.
    return CommitLine() && WritePositionElements(position) &&
           WriteText(position.text, ScanMarkCode::Kurztext, kLongText) && WritePartialQuantities(position);
}

// Most positions set none of these: an element is built only where its value may write something.
bool ScanRecordWriter::WritePositionElements(const ScanImpPosition& position) {
    // Takes a function instead of an element, so that nothing is built when the condition is
    // false. A skipped element counts as success and lets the chain go on.
    const auto write = [this](bool mayWrite, auto element) { return !mayWrite || WriteElement(element()); };
    const ScanImpBreakdown& breakdown = position.breakdown;
    // Repeats the test of BreakdownOf. If a new kind of share were added only there, a breakdown
    // holding nothing else would be left out here.
    const bool breakdownMayWrite = breakdown.requested || !breakdown.timeShare.IsNull() ||
                                   !std::ranges::all_of(breakdown.shares, &LvNumber::IsNull);
    return write(!position.foreignOz.IsEmpty(), [&] { return ForeignOzOf(position); }) &&
           write(!position.oenormOz.IsEmpty(), [&] { return CScanLvElement(Code::OenormOz, position.oenormOz); }) &&
           write(position.dropped, [] { return Flag(Code::Entfaellt, true); }) &&
           write(position.status != ScanImpStatus::None, [&] { return StatusOf(position); }) &&
           write(position.alternativeGroup != 0, [&] { return AssignmentOf(position); }) &&
           write(position.lumpSum, [] { return Flag(Code::Pauschalposition, true); }) &&
           write(position.toBeSurcharged, [] { return Flag(Code::Zubezuschlagen, true); }) &&
           write(position.isSurcharge, [&] { return SurchargeOf(position); }) &&
           write(position.measuredQuantity.IsSet(),
                 [&] { return Number(Code::AufgemesseneMenge, position.measuredQuantity, TMenge::kDecimals); }) &&
           write(position.freeQuantity.IsSet() || position.hasFreeQuantity,
                 [&] {
                     // A free quantity of 5 is written with its value. If only hasFreeQuantity is
                     // set, the tag stands alone.
                     return OrFlag(Number(Code::FreieMenge, position.freeQuantity, TMenge::kDecimals), Code::FreieMenge,
                                   position.hasFreeQuantity);
                 }) &&
           write(!position.changeOrderNo.IsEmpty(),
                 [&] { return CScanLvElement(Code::Nachtragsnummer, position.changeOrderNo); }) &&
           write(breakdownMayWrite, [&] { return BreakdownOf(breakdown); });
}

bool ScanRecordWriter::WritePartialQuantities(const ScanImpPosition& position) {
    // A position without partial quantities succeeds at once, as all_of is true for an empty list.
    return std::ranges::all_of(position.partialQuantities, [this](const CScanImportTeilMenge& part) {
        return WriteElement(
            CScanLvElementTeilMenge(Code::Teilmenge, part.quantity, part.firstText, part.secondText, part.date));
    });
}

bool ScanRecordWriter::WriteUB(const ScanImpUB& subDescription) {
    const chain& number = subDescription.number;
    BeginBlock();
    // Taken before the first element, because the object belongs on the first line of the record
    // and that line is already written by the elements below.
    TakePendingObject();
    // A number of one character is padded, so "7" becomes "07". Without a number the tag is
    // written alone, because the flag is always true here, and the sub-description still begins
    // with its tag.
    if (!WriteElements({
            OrFlag({Code::Unterbeschreibung, number.Len() == 1 ? '0' + number : number}, Code::Unterbeschreibung, true),
            {Code::EKTArt, subDescription.costKind},
        })) {
        return false;
    }
    PutQuantity(subDescription.quantity, subDescription.unit);
    // Unlike in a position, each price is put separately and has its label only when it is set.
    // The total goes to its fixed column and is marked when no unit price precedes it.
    if (subDescription.unitPrice.IsSet()) {
        PutPrice({kUnitPriceLabel, kUnitPrice.Text(subDescription.unitPrice)}, kUnitPriceColumn, false);
    }
    if (subDescription.total.IsSet()) {
        PutPrice({kTotalLabel, kTotal.Text(subDescription.total)}, kTotalColumn, subDescription.unitPrice.IsNull());
    }
    return CommitLine() &&
           WriteElements(
               {BreakdownOf(subDescription.breakdown), Flag(Code::FreieMenge, subDescription.hasFreeQuantity)}) &&
           WriteText(subDescription.text, ScanMarkCode::Kurztext, kLongText);
}

bool ScanRecordWriter::WriteAusfBeschreibung(const ScanImpAusfBeschreibung& description) {
    BeginBlock();
    TakePendingObject();
    PutText("Ausführungsbeschreibung Nr. "_ansi + description.number + ' ' + description.title, kTextColumn,
            ScanMarkCode::AusfuehrungsKurztext);
    bool ok = CommitLine();
    for (std::size_t index = 0; ok && index < description.texts.size(); ++index) {
        // The first text stays in the block that the title line opened; each further text opens a
        // block of its own.
        if (index > 0) {
            BeginBlock();
        }
        ok = WriteText(description.texts[index], ScanMarkCode::AusfuehrungsKurztext, ScanMarkCode::Ausfuehrungstext);
        EndBlock();
    }
    return ok;
}

bool ScanRecordWriter::WriteHint(const ScanImpTextBlock& hint) {
    BeginBlock();
    TakePendingObject();
    // The result is held back so that the line is discarded and the block ended even when writing
    // failed.
    const bool ok = WriteText(hint, ScanMarkCode::HinweisKurztext, ScanMarkCode::Hinweistext);
    // A hint without any text must not leave its object to the next record.
    DiscardLine();
    EndBlock();
    return ok;
}

bool ScanRecordWriter::WriteLongText(std::string_view text) {
    BeginBlock();
    const bool ok = WriteTextLines(text, kLongText);
    EndBlock();
    return ok;
}

bool ScanRecordWriter::WriteElements(std::initializer_list<CScanLvElement> elements) {
    // Stops at the first element that fails. The list itself is fully built before the first one
    // is written, which is why WritePositionElements, called far more often, does not use it.
    return std::ranges::all_of(elements, [this](const CScanLvElement& element) { return WriteElement(element); });
}

bool ScanRecordWriter::WriteText(const ScanImpTextBlock& block, ScanMarkCode shortMark, ScanMarkCode longMark) {
    // The order is fixed: StLNr, then short text, then long text, with the marks chosen by the
    // caller, as hints and execution descriptions use others than positions.
    return WriteElement({Code::StLNr, block.stlnr}) && WriteTextLines(block.shortText, shortMark) &&
           WriteTextLines(block.longText, longMark);
}

bool ScanRecordWriter::WriteBanner(std::string_view text, ScanMarkCode mark) {
    PutText(text, kTextColumn, mark);
    // Without a banner no line is committed, so ordinary groups and positions start directly with
    // their OZ.
    return text.empty() || CommitLine();
}

// An OZ that may reach into the text columns gets a line to itself.
bool ScanRecordWriter::StartOzLine(std::string_view oz) {
    TakePendingObject();
    // Trailing blanks do not count, so an OZ padded to the width of its mask is neither reported
    // as too long nor taken for present when it is all blank.
    const int length = static_cast<int>(WithoutTrailingBlanks(oz).size());
    PutText(length > 0 ? oz : CScanDoc::kMissingOz, kOzColumn);
    // An OZ that is too long is still written in full; the message only tells the user.
    if (length > kOzWidth) {
        AddMessage(VunResChainArgGet(ScanImportMsg::OzTooLong, oz, kOzWidth));
    }
    // The mask's width counts as well as the OZ's own, so in an LV whose mask permits more than
    // kOzWidth columns even a short OZ gets its own line and the layout stays uniform. The
    // placeholder for a missing OZ leaves its line open.
    return length == 0 || std::max(length, m_ozWidth) <= kOzWidth || CommitLine();
}

// A quantity is recognised only together with a whole unit, so neither may overwrite the other or be overwritten.
void ScanRecordWriter::PutQuantity(LvNumber quantity, std::string_view unit) {
    unit = Trimmed(unit, " \t\r\n");
    // Only a set quantity needs the placeholder. Without a quantity an empty unit stays empty.
    if (quantity.IsSet()) {
        PutText(kQuantity.Text(quantity), kQuantityColumn);
        if (unit.empty()) {
            unit = kMissingUnit;
            Document().NotePlaceholderUnits();
        }
    }
    // A long quantity pushes the unit to the right with one blank between them: if the line is 40
    // long and that lies beyond kUnitColumn, the unit starts in column 42.
    const int column = std::max(kUnitColumn, LineLength() + 2);
    // The unit ends at its first line break or just before the unit price column, whichever comes
    // first. The lower bound of 0 matters because a negative room would turn into a huge unsigned
    // length and cut nothing.
    unit = unit.substr(0, std::min<std::size_t>(unit.find_first_of("\r\n\f"), std::max(kUnitPriceColumn - column, 0)));
    PutText(unit, column);
    // Noted as it stands on the line, after cutting and with the placeholder, because that is the
    // form recognition will look up.
    NoteUnit(unit);
}

// The pieces follow one another as one text would. Recognition finds a total only behind a unit price; one that
// stands alone is marked for it.
void ScanRecordWriter::PutPrice(std::initializer_list<std::string_view> pieces, int column, bool totalOnly) {
    const ScanMarkCode mark = totalOnly ? ScanMarkCode::Gesamtpreis | ScanMarkCode::Fixed : ScanMarkCode::None;
    for (const std::string_view piece : pieces) {
        PutText(piece, column, mark);
        // The next piece starts in the column right behind the last one.
        column = LineLength() + 1;
    }
    m_pricesWritten = true;
}

// The unit list stays as it is while the records are written, and an LV uses few units over and over.
void ScanRecordWriter::NoteUnit(std::string_view unit) {
    unit = Trimmed(unit);
    // Compares the exact spelling. A miss costs only a search in the unit list, so a unit spelled
    // in two ways may be kept twice.
    if (unit.empty() || std::ranges::find(m_knownUnits, unit) != m_knownUnits.end()) {
        return;
    }
    if (Document().App().Units().FindUnit(unit, false) != 0) {
        // Once 16 units are kept, further ones are still found, but through the unit list each
        // time.
        if (m_knownUnits.size() < kKnownUnitsKept) {
            m_knownUnits.emplace_back(unit);
        }
    } else if (m_newUnitKeys.insert(chain(unit).MakeLower().Str()).second) {
        // Reached only when the lower-case key was not there yet: "Stk" followed by "STK" adds one
        // unit, in the spelling that came first.
        m_newUnits.emplace_back(unit);
    }
}

void ScanRecordWriter::NoteTexts(const ScanImpTextBlock& text) {
    // An LV that declares both kinds has nothing undeclared, and where both texts are equal
    // nothing is lost if one is dropped.
    if (m_textVersion != ScanTextVersion::KurzLang && text.shortText != text.longText) {
        // With Kurz declared the long text is the undeclared one, otherwise the short text. Blanks
        // and line breaks alone do not count as text.
        const chain& undeclared = m_textVersion == ScanTextVersion::Kurz ? text.longText : text.shortText;
        m_hasUndeclaredTexts |= !Trimmed(undeclared, " \r\n").empty();
    }
}

void ScanRecordWriter::CorrectTextVersion() {
    if (!m_hasUndeclaredTexts) {
        return;
    }
    // Starts at the line remembered by WriteHeader and rewrites that one only.
    CScanDbLvIter lines(Document().SequentialAccess(), LvtxtMode::ReadRewrite, m_textVersionLine);
    if (!lines.End()) {
        // The blanks fill the columns before kTextColumn, so that the tag begins exactly where the
        // header elements have theirs.
        lines.Line().SetText(chain(' ', kTextColumn - 1) +
                             CScanLvElementKurzLang(Code::Textfassung, ScanTextVersion::KurzLang).ToText());
        lines.Rewrite();
    }
}

void ScanRecordWriter::CheckDecimals(const ScanImpPosition& position) {
    // A position is added once, even if both its quantity and its unit price are rounded.
    if (kQuantity.Rounds(position.quantity.GetValue()) || kUnitPrice.Rounds(position.unitPrice.GetValue())) {
        m_rounded.Add(m_positions, position.oz);
    }
}

void ScanRecordWriter::NameRoundedPositions() {
    if (m_rounded.Count() == 1) {
        AddMessage(VunResChainArgGet(ScanImportMsg::Rounded, m_rounded.Text()));
    } else if (!m_rounded.IsEmpty()) {
        AddMessage(VunResChainArgGet(ScanImportMsg::RoundedPositions, m_rounded.Text()));
    }
    // Emptied so that a further call does not name the same positions again.
    m_rounded = {};
}

void ScanRecordWriter::StoreNewUnits() {
    // The exchange leaves m_newUnits empty, so a second call does not add the same units twice.
    Document().App().Units().AddUnits(std::exchange(m_newUnits, {}));
    // The unit list has just changed, so what was remembered about it is dropped and looked up
    // anew.
    m_knownUnits.clear();
}
