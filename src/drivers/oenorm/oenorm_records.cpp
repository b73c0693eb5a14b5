// What the ÖNORM B driver writes for each record of an export.
#include <algorithm>

#include "base/number_text.h"
#include "drivers/oenorm/oenorm_driver.h"
#include "exportdriver/driver/record_text.h"
#include "exportdriver/driver/wrap_text.h"
#include "framework/line_iterator.h"
#include "lvmodel/values/oz_value.h"
#include "lvmodel/values/text.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

using onorm::ElementKind;
using onorm::Norm;
using onorm::TextKind;

constexpr int kTextWidth = 43;
constexpr int kOzWidth = 12;
constexpr int kUnitWidth = 2;
constexpr std::string_view kNoQuantityUnit = "----";
constexpr std::string_view kSurchargeUnit = "VE";
constexpr std::string_view kAutomaticGroup = "AutoGrp";
// Beyond these, a difference is only the noise of binary fractions.
constexpr int kSignificantDecimals = 6;

// None tells RecordOz that the last character is no kind letter and stays part of the OZ.
ElementKind KindOfLetter(char letter) {
    switch (letter) {
        case 'D': return ElementKind::MainGroup;
        case 'E': return ElementKind::UpperGroup;
        case 'F': return ElementKind::ServiceGroup;
        case 'H': return ElementKind::SubGroup1;
        case 'J': return ElementKind::SubGroup2;
        case 'L': return ElementKind::BaseText;
        case 'N': return ElementKind::Position;
        default: return ElementKind::None;
    }
}

// Only fills, never cuts: 7 at width 2 gives "07", while 123 stays "123".
std::string ZeroFilled(int number, int width) {
    std::string text = std::to_string(number);
    return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

// Blank lines inside the text are kept, but a final line break opens no further line: "a\n\nb\n"
// gives "a", "" and "b". An empty text gives no lines at all.
std::vector<chain> SplitLines(std::string_view text) {
    std::vector<chain> lines;
    lines.reserve(std::ranges::count(text, '\n') + 1);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// 12.345 loses decimals, as 12.35 differs from 12.345; 12.3 does not. Rounding both sides keeps
// 0.1 + 0.2 from being reported for its binary remainder.
bool LosesDecimals(double value) {
    return VunRound(value, 2) != VunRound(value, kSignificantDecimals);
}

// An element's date as the format holds it.
chain DateOfElement(const CScanLvElement& element, bool cutAtBlank) {
    chain text = element.GetValue();
    if (cutAtBlank && text.Find(' ') >= 0) {
        text = text.Left(text.Find(' '));
    }
    LvDateTime date;
    // A text that does not parse still goes out, cut to its first 8 characters.
    return date.Parse(text) ? chain(date.GetText().substr(0, 8)) : text.Left(8);
}

}  // namespace

// ---- Texts ----

void COenormExportDriver::Render(const ScanExpPosRec& record, ScanExpTextKind kind, bool shortText,
                                 RenderedText& rendered) const {
    // Turns the collected text into output lines and takes the contents of its fields out as
    // supplements. The text keeps a numbered marker in place of each field, and the supplement
    // carries the same number, which ties the two together.
    const chain collected = CollectText(record, {.kind = kind, .reduceBlanks = m_settings.reduceBlanks});
    LvText text;
    text.SetAscii(collected, LvTextPart::Long);
    chain& plain = rendered.text;
    for (LvTextSegmentIter segments = text.Segments(LvTextPart::Long); segments.Next();) {
        if (!segments.IsField()) {
            plain << segments.GetText();
            continue;
        }
        const LvTextToken& field = segments.GetToken();
        const std::string_view all = text.longAscii;
        plain << field.GetHead(all) << '&';
        // Bidder field 7 becomes "&072 " and any other field 7 becomes "&070 ", between the
        // field's head and tail. A name that gives the number 0 leaves the '&' and the blank
        // alone.
        const int number = field.name.ToInt();
        if (number != 0) {
            plain << ZeroFilled(number, 2) << (field.IsBidder() ? '2' : '0');
        }
        plain << ' ' << field.GetTail(all);
        const auto supplementKind = field.IsBidder() ? onorm::SupplementKind::R : onorm::SupplementKind::Q;
        const std::string_view content = field.GetContent(all, true);
        if (content.empty()) {
            // An empty field still gets one supplement, so its marker in the text has a
            // counterpart.
            rendered.supplements.push_back({supplementKind, number, {}});
        }
        for (IterLinesOfChain lines(content, kTextWidth); !lines.IsEnd(); lines.Next()) {
            rendered.supplements.push_back({supplementKind, number, lines.Line()});
        }
    }
    LvTextTokens none;
    // Runs after the fields are replaced, so the markers count towards the line width. They are
    // plain characters by now, which is why the token list is empty.
    WrapText(plain, none,
             {.width = kTextWidth,
              .wrap = m_settings.wrap,
              .joinLines = shortText ? m_settings.joinShortText : m_settings.joinLongText,
              .sourceWidth = m_textWidth});
    for (std::size_t at = 0; at < plain.View().size();) {
        const std::string_view rest = plain.View().substr(at);
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        rendered.lines.push_back(rest.substr(0, end));
        at += end + 1;
    }
}

void COenormExportDriver::PutSupplements(const std::vector<onorm::TextSupplement>& supplements) {
    for (const onorm::TextSupplement& supplement : supplements) {
        VunLvOnrmExpPutTextErg(*m_writer, supplement);
    }
}

// Sends the record's text lines and supplements to the writer and returns the short text for the
// caller to put into the position. It must run before the VunLvOnrmExpPos of the same element.
// m_shortTextCut describes the latest call alone, so callers read it straight afterwards.
chain COenormExportDriver::PutRecordText(const ScanExpPosRec& record, TextKind kind, bool withShortText) {
    chain shortText;
    m_shortTextCut = false;
    if (withShortText) {
        RenderedText rendered;
        Render(record, ScanExpTextKind::Short, true, rendered);
        if (!rendered.lines.empty()) {
            shortText = chain(rendered.lines.front());
        }
        // The position has room for one line of short text; the further ones are not written and
        // are reported as a loss.
        if (rendered.lines.size() > 1) {
            m_losses.insert(OenormLoss::Texts);
            m_shortTextCut = true;
        }
        PutSupplements(rendered.supplements);
    }
    RenderedText rendered;
    Render(record, m_settings.shortTextInLongText ? ScanExpTextKind::All : ScanExpTextKind::Long, false, rendered);
    bool first = true;
    for (const std::string_view line : rendered.lines) {
        // Without a short text, the first line of the long text takes its place. For "A\nB" the
        // result is "A", and only "B" is written as text, unless shortTextInLongText asks for the
        // whole text there. The exchange stands first in the condition so that it runs for each
        // line and no later line can be taken.
        if (std::exchange(first, false) && withShortText && shortText.IsEmpty()) {
            shortText = chain(line);
            if (!m_settings.shortTextInLongText) {
                continue;
            }
        }
        // An overlong line, possible when wrapping is off, is reported but still handed over in
        // full.
        if (line.size() > kTextWidth) {
            m_losses.insert(OenormLoss::Texts);
        }
        VunLvOnrmExpPutText(*m_writer, kind, line);
    }
    PutSupplements(rendered.supplements);
    return shortText;
}

// ---- OZs ----

bool COenormExportDriver::RecordOz(const ScanExpPosRec& record, onorm::Position& position) const {
    chain oz;
    ElementKind kind = ElementKind::None;
    // An OZ that the LV brings along in this element takes precedence over one built from the
    // record's parts.
    if (const CScanLvElement* onormOz = GetElement(ScanLvCode::OenormOz)) {
        oz = onormOz->GetValue();
        if (oz == kAutomaticGroup) {
            // Tells the caller that this group has no place in the file; OpenLevel and
            // WritePosition then write nothing and still report success.
            return false;
        }
        // The last character may give the kind: "0102N" becomes the OZ "0102" with kind Position.
        // With any other ending the OZ stays whole and the kind None.
        if (const ElementKind lettered = KindOfLetter(oz.Right()); lettered != ElementKind::None) {
            kind = lettered;
            oz = oz.Left(oz.Len() - 1);
            oz.BlanksCut();
        }
    } else {
        // The record's own depth is shifted by the levels the export mask adds or skips, so that
        // it matches m_exportLayout.
        const int levels = record.Level() + GetLevelsAdded() - GetLevelsSkipped();
        if (m_exportLayout.hasIndex && levels == m_exportLayout.levels) {
            // The index is appended as it stands instead of being formatted like the other levels.
            // With the widths {2, 2, 3, 1} the first three levels are formatted and the last part
            // follows them.
            oz = FormatOz(record.parts, levels - 1, '\0', '0');
            if (m_exportLayout.widths[levels - 1] > 0 && !record.parts.empty()) {
                oz << record.parts.back();
            }
        } else {
            oz = FormatOz(record.parts, levels, '\0', '0');
        }
    }
    position.oz = oz.Left(kOzWidth);
    position.kind = kind;
    return true;
}

// ---- The head ----

bool COenormExportDriver::OutLvHead(const ScanExpPosRec& record) {
    // The base class goes first, and its failure ends the export before anything is written here.
    // After that, the state of an earlier export is cleared before the head is filled.
    if (!CScanExportDriver::OutLvHead(record)) {
        return false;
    }
    m_headCatalogs = HeadHasCatalogs();
    VunLvOnrmExpSetOption(*m_writer, onorm::kOptionOzMask);
    VunLvOnrmExpInitHeader(m_header);
    m_offerPrice = {};
    m_groups = {};
    m_pendingNotes.clear();
    m_lastOz.Empty();
    m_header.ozMask = m_exportMask.ToSimpleMaskText();

    // A header field that is cut must be named: the client's name of 72 characters would lose its end unseen.
    const auto cut = [&](std::string_view field, const chain& value, int width) {
        // A value of 25 characters for a width of 20 goes out as its first 20, and the field is
        // listed with that limit.
        if (value.Len() > width) {
            m_headerCuts.push_back(chain(field) << " (" << width << " Zeichen)");
        }
        return value.Left(width);
    };
    const auto putText = [&](TextKind kind, ScanLvCode code, std::string_view field) {
        bool wasCut = false;
        for (const chain& line : SplitLines(FindElement(code).GetValue())) {
            // Lines are not shortened here, only checked; the field is listed once, however many
            // of its lines are too long.
            wasCut |= line.Len() > kTextWidth;
            VunLvOnrmExpPutText(*m_writer, kind, line);
        }
        if (wasCut) {
            m_headerCuts.push_back(chain(field) << " (" << kTextWidth << " Zeichen)");
        }
    };
    if (m_settings.norm == Norm::B2063) {
        m_countAlternativeGroups = true;
        const char form = FindElement(ScanLvCode::OenormLvForm).GetValue().Left();
        // A missing or unknown form counts as 'F'.
        m_header.lvForm = form == 'F' || form == 'S' || form == 'U' ? form : 'F';
        putText(TextKind::Header0, ScanLvCode::AGBez, "Auftraggeber");
        m_header.date0C = DateOfElement(FindElement(ScanLvCode::LVDatum), false);
        m_header.date0A = DateOfElement(FindElement(ScanLvCode::Eroeffnungstermin), true);
        putText(TextKind::Header1, ScanLvCode::ANSachbearbeiter, "Sachbearbeiter");
        putText(TextKind::Header2, ScanLvCode::ANBez, "Bieter");
        m_header.id2 = cut("Bieternummer", FindElement(ScanLvCode::BieterNr).GetValue(), 10);
        m_header.designation3 = cut("LV-Bezeichnung", FindElement(ScanLvCode::LVBez).GetValue(), 20);
        putText(TextKind::Header3, ScanLvCode::ProjektBez, "Projekt");
        m_header.priceShares = m_shares.Code();
        m_offerPrice.kind = ' ';
        const auto amount = [&](ScanLvCode code, double& field) {
            // A missing element leaves the field at the zero state that m_offerPrice got above.
            // The amounts are kept until OutLvEnd writes them.
            if (const CScanLvElement* element = GetElement(code)) {
                field = VunRound(element->GetDouble(), 2);
            }
        };
        amount(ScanLvCode::LVSumme, m_offerPrice.amount2);
        amount(ScanLvCode::LVSummeBrutto, m_offerPrice.amount5);
        amount(ScanLvCode::UST, m_offerPrice.value3);
    } else {
        m_header.date0C = DateOfElement(FindElement(ScanLvCode::LVDatum), false);
    }
    // The header goes out a first time here; OutLvEnd sends it again with the figures that are
    // known only then.
    return VunLvOnrmExpHeader(*m_writer, m_header);
}

bool COenormExportDriver::OutVorbemerkung(const ScanExpPosRec& record) {
    // Without a short text, no line is held back and the result can be ignored.
    PutRecordText(record, TextKind::Preamble, false);
    // The lines are those of the imported head's preliminary remarks.
    if (m_mainHeader) {
        m_formatLosses.AddObjectInGroup({}, *m_mainHeader);
    }
    return true;
}

bool COenormExportDriver::OutHinweistext(const ScanExpPosRec& record) {
    chain text;
    const ScanExpTextRequest request{.kind = ScanExpTextKind::All,
                                     .width = kTextWidth,
                                     .reduceBlanks = m_settings.reduceBlanks,
                                     .wrap = m_settings.wrap,
                                     .joinLines = m_settings.joinLongText};
    for (CScanExportIterText lines(record, request); !lines.IsEnd(); lines.Next()) {
        // The separator depends on text being filled, so blank lines at the very start of a note
        // disappear, while later ones are kept.
        text << (text.IsEmpty() ? "" : "\n") << lines.Line();
    }
    // A note is held back because its OZ must lie below that of the next element, which is not
    // known yet. WritePendingNotes writes it once the next group or position has its OZ.
    m_pendingNotes.push_back(text);
    NoteNoteLosses(m_recordLosses, record, m_elementNumber, m_groupOz);
    if (record.lvObject) {
        m_formatLosses.AddObjectInGroup(m_groupOz, *record.lvObject);
    }
    return true;
}

bool COenormExportDriver::OutUnterbeschreibung(const ScanExpPosRec& record) {
    m_losses.insert(OenormLoss::SubDescriptions);
    // The sub-description goes as a whole; its assignments are named by the position that holds it, once.
    NoteSubDescriptionLosses(m_recordLosses, record, m_elementNumber);
    return CScanExportDriver::OutUnterbeschreibung(record);
}

// ---- Groups ----

bool COenormExportDriver::OpenLevel(const ScanExpPosRec& record, int level, bool automatic) {
    // A new group ends a run of alternatives, so the first alternative in it opens a new choice
    // group.
    m_alternative = 1;
    m_previousWasAlternative = false;
    if (!CScanExportDriver::OpenLevel(record, level, automatic)) {
        return false;
    }
    Group& group = m_groups.at(level);
    // Clears what an earlier group on this level left. In particular written is false again, so
    // CloseLevel writes no end for a group that gets no beginning.
    group = {};
    onorm::Position position;
    if (automatic) {
        // The record is the first one below the level: its OZ up to the level is the group's.
        position.oz = FormatOz(record.parts, level, '\0', '0').Left(kOzWidth);
    } else if (!RecordOz(record, position)) {
        // The group stays marked as not written, but its records below are still exported.
        return true;
    }
    // The notes must be finished before PutRecordText runs, because text lines reach the writer
    // ahead of their element and would otherwise mix with those of the note.
    if (!WritePendingNotes(position.oz)) {
        return false;
    }
    position.text = automatic ? chain() : PutRecordText(record, TextKind::Whole, true).Left(kTextWidth);
    group.oz = position.oz;
    m_groupOz = position.oz;
    if (automatic && level <= GetLevelsAdded()) {
        m_addedGroup = position.oz;
    }
    group.text = position.text;
    ++m_elementNumber;
    // An automatic group has not called PutRecordText, so m_shortTextCut would still speak of an
    // earlier record.
    if (!automatic && m_shortTextCut) {
        m_cutShortTexts.Add(m_elementNumber, position.oz);
    }
    if (!automatic && HasElement(ScanLvCode::Entfaellt)) {
        m_notApplicable.Add(m_elementNumber, position.oz);
    }
    if (!automatic && m_posArt.execution != CScanExportPosArt::Execution::Normal) {
        m_alternativeGroups.Add(m_elementNumber, position.oz);
    }
    if (!automatic) {
        NoteRecordLosses(m_recordLosses, record, false, m_elementNumber, position.oz);
        if (record.lvObject) {
            m_formatLosses.AddObject(m_elementNumber, position.oz, *record.lvObject);
        }
    }
    if (!automatic && HasTotal(record)) {
        // Kept for CloseLevel, which writes it at the group's end; by then m_prices may belong to
        // another record.
        group.total = m_prices.total;
    }
    const bool written = VunLvOnrmExpPos(*m_writer, position);
    group.kind = position.kind;
    group.written = true;
    // Lower bound for the OZ of a note that follows.
    m_lastOz = position.oz;
    return written;
}

bool COenormExportDriver::CloseLevel(const ScanExpPosRec& record, int level) {
    // Both sums are read before the base class closes the level and before the line below moves
    // the extra prices upwards.
    const double unitPrices = GetSums(level).unitPrice + m_extraUnitPrices.at(level);
    // Surcharge amounts climb one level with each close: 50 at level 2 moves to 1, then to 0,
    // where OutLvEnd picks it up. This happens for unwritten groups too, so their amounts still
    // reach the total. The level must be at least 1.
    m_extraUnitPrices.at(level - 1) += m_extraUnitPrices.at(level);
    m_extraUnitPrices.at(level) = 0;
    if (!CScanExportDriver::CloseLevel(record, level)) {
        return false;
    }
    const Group& group = m_groups.at(level);
    if (!group.written) {
        return true;  // a group without a place of its own, whose end would overwrite another's sums
    }
    onorm::Position position;
    // The end repeats the OZ, kind and text of the beginning and adds the sums; without a total of
    // its own the group gets 0.
    position.oz = group.oz;
    position.kind = group.kind;
    position.text = group.text;
    position.amounts[3] = unitPrices;
    position.amounts[4] = group.total.value_or(0);
    return VunLvOnrmExpPos(*m_writer, position);
}

// ---- Positions ----

bool COenormExportDriver::OutPosition(const ScanExpPosRec& record, int level) {
    // The base class goes first; if it fails, nothing is written.
    return CScanExportDriver::OutPosition(record, level) && WritePosition(record, level, false);
}

bool COenormExportDriver::OutSurchargePosition(const ScanExpPosRec& record, int level) {
    return CScanExportDriver::OutSurchargePosition(record, level) && WritePosition(record, level, true);
}

// Writes an ordinary or surcharge position: OZ, pending notes, texts, quantity and, in B2063,
// prices. On the way it records what the format cannot hold. The order matters, since notes and
// text lines must be with the writer before the position itself.
bool COenormExportDriver::WritePosition(const ScanExpPosRec& record, int level, bool surcharge) {
    m_recordLosses.SetHolder({});
    onorm::Position position;
    if (!RecordOz(record, position)) {
        // Pending notes stay queued for the next element and no counter moves.
        return true;
    }
    if (!WritePendingNotes(position.oz)) {
        return false;
    }
    // m_positionNumber counts positions alone, while m_elementNumber counts groups as well. Each
    // list keeps to one of the two, so entries must not be added with the other.
    ++m_positionNumber;
    // Levels that the mask adds stand above every position.
    if (GetLevelsAdded() > 0) {
        m_positionsInAddedGroup.Add(m_positionNumber, position.oz);
    }
    if (HasElement(ScanLvCode::Entfaellt)) {
        m_notApplicable.Add(++m_elementNumber, position.oz);
    } else {
        ++m_elementNumber;
    }
    if (HasReference(record)) {
        m_references.Add(m_positionNumber, position.oz);
    }
    NoteRecordLosses(m_recordLosses, record, true, m_elementNumber, position.oz);
    if (record.lvObject) {
        m_formatLosses.AddObject(m_elementNumber, position.oz, *record.lvObject);
    }
    if (surcharge) {
        m_recordLosses.Add(RecordLosses::Kind::Surcharge, m_elementNumber, position.oz);
    }
    switch (record.type) {
        case ScanExpPosType::Grundposition: m_basePositions.Add(m_positionNumber, position.oz); break;
        case ScanExpPosType::Alternativposition: position.positionKind = 'W'; break;
        // Falls through on purpose: both kinds of provisional position get 'E', and this one is
        // also listed for its total.
        case ScanExpPosType::BedarfMitGB: m_provisionalTotals.Add(m_positionNumber, position.oz); [[fallthrough]];
        case ScanExpPosType::BedarfOhneGB: position.positionKind = 'E'; break;
        default: break;
    }
    if (position.positionKind == 'W') {
        if (m_previousWasAlternative) {
            // Counts 1 to 9 and then starts again at 1, since the field holds a single digit.
            // m_highestAlternative keeps the peak for the header, so a run of eleven ends at 2 but
            // leaves 9 there.
            m_alternative = m_alternative % 9 + 1;
            m_highestAlternative = std::max(m_highestAlternative, m_alternative);
        } else {
            ++m_alternativeGroup;
            // The first alternative after another kind of position, or after a new group, starts a
            // run with a number of its own.
            m_alternative = 1;
        }
        position.alternative = static_cast<char>('0' + m_alternative);
        const CScanLvElement* assignment = GetElement(ScanLvCode::Zuordnungszahl);
        // The Zuordnungszahl is group | number. The file counts the alternatives of a run instead.
        if (assignment && assignment->GetPart(2).ToInt() != m_alternative) {
            m_alternativeSerials.Add(m_positionNumber, position.oz);
        }
        // Without a Zuordnungszahl the driver's own count of runs names the group.
        const chain group = assignment ? assignment->GetPart(1) : chain(m_alternativeGroup);
        if (group.ToInt() > 99) {
            // A number cut to its last places would name another group: it goes out without one.
            m_alternativeNumbers.Add(m_positionNumber, position.oz);
        } else {
            position.choiceGroup = group.Right(2);
        }
        m_previousWasAlternative = true;
    } else {
        m_previousWasAlternative = false;
    }
    position.text = PutRecordText(record, TextKind::Whole, true).Left(kTextWidth);
    if (m_shortTextCut) {
        m_cutShortTexts.Add(m_elementNumber, position.oz);
    }

    const CScanLvElement* surchargeElement = surcharge ? GetElement(ScanLvCode::Zuschlagsposition) : nullptr;
    bool withoutQuantity = false;
    bool rounded = false;
    if (surchargeElement) {
        // The element is amount | percent.
        if (const chain percent = surchargeElement->GetPart(2); !percent.IsEmpty()) {
            // The percentage goes out as a fraction of one: 15 becomes the quantity 0.15.
            position.quantity = surchargeElement->GetPartAsDouble(2) / 100;
        }
        position.unit = kSurchargeUnit;
    } else if (record.quantity == 0 && record.unit == kNoQuantityUnit && !HasPlaceholderUnit(record)) {
        // A scanned position without quantity; an imported quantity 0 without a unit keeps it and its prices.
        withoutQuantity = true;
    } else {
        position.quantity = record.quantity;
        if (!HasQuantityOfItsOwn(record)) {
            // The field cannot stay empty: the 0 it gets is not the source's.
            m_quantitiesWritten.Add(m_positionNumber, position.oz);
        }
        if (!HasPlaceholderUnit(record)) {
            position.unit = record.unit.Left(kUnitWidth);
        }
        if (Trimmed(record.unit).size() > kUnitWidth && !HasPlaceholderUnit(record)) {
            // Keyed by the full unit, so that positions sharing a cut unit are collected under one
            // entry with the text that was written.
            UnitCut& cut = m_unitCuts[std::string(record.unit)];
            cut.written = position.unit;
            cut.positions.Add(m_positionNumber, position.oz);
        }
        if (IsLumpSum(record)) {
            m_lumpSums.Add(m_positionNumber, position.oz);
        }
        if (LosesDecimals(record.quantity)) {
            m_losses.insert(OenormLoss::Decimals);
            // Quantity and unit price can both lose decimals, but the flag lists the position
            // once.
            rounded = true;
        }
    }
    if (m_settings.norm == Norm::B2063 && !withoutQuantity) {
        // Amounts are filled for B2063 alone: 0 to 2 hold the price shares, 3 the unit price and 4
        // the total.
        position.priceFlag = 'J';
        const CScanLvElement* breakdown = GetElement(ScanLvCode::EPAufgliederung);
        for (int k = 0; k < OenormShares::kNormShares && breakdown; ++k) {
            for (int j = 0; j < OenormShares::kLvShares; ++j) {
                if (m_shares.mapping[j][k]) {
                    // LV shares with the same target are added up. The first one stands in part 2,
                    // hence j + 2. With "Lohn | Sonstiges", the parts 10, 5 and 3 for Lohn, Gerät
                    // and Sonstiges give 10 and 8.
                    position.amounts[k] += breakdown->GetPartAsDouble(j + 2);
                }
            }
        }
        if (HasUnitPrice(record)) {
            position.amounts[3] = record.unitPrice;
        }
        if (HasTotal(record)) {
            position.amounts[4] = m_prices.total;
        }
        if (surchargeElement && !surchargeElement->GetPart(1).IsEmpty()) {
            // The surcharge's own amount replaces a unit price set above.
            position.amounts[3] = surchargeElement->GetPartAsDouble(1);
            // CloseLevel adds this to the unit price sum of the enclosing group. The clamp puts a
            // position outside any group at index 0, which goes straight into the total of the LV.
            m_extraUnitPrices.at(std::clamp(level - 1, 0, kScanExpMaxLevels - 1)) += position.amounts[3];
            if (m_prices.totalState == PriceState::Computed) {
                // A computed total is written here even if HasTotal did not let it through.
                position.amounts[4] = m_prices.total;
            }
        }
        if (LosesDecimals(position.amounts[3])) {
            m_losses.insert(OenormLoss::Decimals);
            rounded = true;
        }
    }
    if (rounded) {
        m_roundedNumbers.Add(m_elementNumber, position.oz);
    }
    const bool written = VunLvOnrmExpPos(*m_writer, position);
    m_lastOz = position.oz;
    return written;
}

// ---- Notes ----

// Notes stand between two elements, so they need an OZ of their own between those of their neighbours.
std::optional<chain> COenormExportDriver::NoteOz(const chain& nextOz) const {
    const LvOzValue previous = LvOzValue::FromTextAndMask(m_lastOz, m_exportMask);
    const LvOzValue next = LvOzValue::FromTextAndMask(nextOz, m_exportMask);
    // The sign tells the order and the amount serves as the level at which the two differ. If next
    // does not come after previous, there is no room between them.
    const int d = next.Compare(previous);
    if (d <= 0) {
        return std::nullopt;
    }
    const LvOzValue candidate = next.GetParent(d);
    chain level;
    // next goes deeper than the level that differs, so its own ancestor on that level can serve as
    // the OZ of the note.
    if (candidate.formatted != next.formatted) {
        return candidate.GetCompactText();
    }
    const chain t = next.GetLevelText(d);
    const chain p = previous.GetLevelText(d);
    if (t.Len() > 1 && t.Left(t.Len() - 1) > p) {
        level = t.Left(t.Len() - 1);
    } else if (const char last = t.Right(); last >= '1' && last <= '9') {
        // Tries the number just below next: "0012" after "0010" gives "0011". A last digit 0 is
        // not lowered, as that would need a borrow.
        chain lower = t.Left(t.Len() - 1) + chain(static_cast<char>(last - 1));
        if (lower > p) {
            level = lower;
        }
    }
    // Neighbours without a gap, such as "0010" and "0011", leave no number for a note.
    if (level.IsEmpty()) {
        return std::nullopt;
    }
    const int width = d <= m_exportLayout.levels ? m_exportLayout.widths[d - 1] : 0;
    if (level.AllAreDigits() && level.Len() < width) {
        level = chain(std::string(width - level.Len(), '0')) + level;
    }
    // The levels above d come from next; only level d is replaced.
    return next.GetParent(d - 1).GetCompactText() + level;
}

bool COenormExportDriver::WritePendingNotes(const chain& nextOz) {
    if (m_pendingNotes.empty()) {
        return true;
    }
    // The queue is emptied first, so notes that find no place are dropped and do not turn up again
    // at a later element.
    const std::vector<chain> notes = std::exchange(m_pendingNotes, {});
    // An empty OZ or one that starts with '*' cannot bound a gap.
    const std::optional<chain> oz = nextOz.Left() == '*' || nextOz.IsEmpty() ? std::nullopt : NoteOz(nextOz);
    if (!oz) {
        m_losses.insert(OenormLoss::Notes);
        // A lost note is reported as a loss but does not stop the export.
        return true;
    }
    // All waiting notes share one OZ, so their lines go out together as the text of a single
    // element.
    for (const chain& note : notes) {
        for (const chain& line : SplitLines(note)) {
            VunLvOnrmExpPutText(*m_writer, TextKind::Whole, line);
        }
    }
    onorm::Position position;
    position.oz = oz->Left(kOzWidth);
    // Beside positions a note is a base text: as a position without quantity it would be one more position.
    const LvOzValue next = LvOzValue::FromTextAndMask(nextOz, m_exportMask);
    if (next.kind != LvOzValue::Kind::Group && LvOzValue::FromTextAndMask(*oz, m_exportMask).levels == next.levels) {
        position.kind = ElementKind::BaseText;
    }
    return VunLvOnrmExpPos(*m_writer, position);
}

// ---- The end ----

bool COenormExportDriver::OutLvEnd(const ScanExpPosRec& /*record*/) {
    // With an empty OZ, notes after the last element are counted as lost. The call then returns
    // true in every case, so its result needs no check.
    WritePendingNotes({});
    // An element without OZ carries the unit price sum of the whole LV. By now the closed groups
    // have passed their surcharge amounts down to index 0.
    onorm::Position total;
    total.amounts[3] = GetSums(0).unitPrice + m_extraUnitPrices[0];
    if (!VunLvOnrmExpPos(*m_writer, total)) {
        return false;
    }
    VunLvOnrmExpPutAngebotsPreis(*m_writer, m_offerPrice);
    // These two values are complete only after the last position, which is why the header is sent
    // a second time.
    m_header.offerPrices = m_highestAlternative;
    m_header.sumZ = GetSums(0).quantity;
    return VunLvOnrmExpHeader(*m_writer, m_header);
}
