/*
 * Reads an ÖNORM file through a reader and passes its content on as scan records. Import
 * determines the norm, opens the reader, converts the header and then hands one element after
 * another to ReadElement, which picks the conversion for a group, a basic text or a position. The
 * header must come first, because it sets the OZ mask, the indentation and the share count that
 * the elements are converted with. A basic text is remembered for the positions below it. A step
 * that returns false ends the import.
 */
#include "import/scan/onorm/onorm_import_driver.h"

#include <algorithm>

#include "base/files/profile.h"
#include "lvmodel/values/exchange_phase.h"
#include "lvmodel/values/text_token.h"
#include "platform/os/code_page.h"

namespace {

using onorm::ElementKind;
using onorm::TextKind;

constexpr std::string_view kBasicTextNoPosition = "GrundtextKeinePosition";

chain Trimmed(chain text) {
    return text.BlanksTrimm();
}

// YYYYMMDD; a blank day is the first of the month.
LvDateTime ReadDate(std::string_view text) {
    constexpr std::size_t kYearAndMonth = 6;
    // Year and month are the least that makes a date; a shorter text gives the empty date.
    if (text.size() < kYearAndMonth) {
        return {};
    }
    std::string_view day = text.size() >= 8 ? text.substr(6, 2) : std::string_view();
    // A text of six or seven characters has no day either and is treated like a blank one:
    // "202403" becomes 01.03.2024, and "20240315" becomes 15.03.2024.
    if (day.find_first_not_of(' ') == std::string_view::npos) {
        day = "01";
    }
    chain built;
    built << day << '.' << text.substr(4, 2) << '.' << text.substr(0, 4);
    LvDateTime date;
    return date.Parse(built) ? date : LvDateTime();
}

// The letter ends the number that FormatOnormOz builds, and so tells apart elements whose OZ is
// the same.
char KindLetter(ElementKind kind) {
    switch (kind) {
        case ElementKind::MainGroup: return 'D';
        case ElementKind::UpperGroup: return 'E';
        case ElementKind::ServiceGroup: return 'F';
        case ElementKind::SubGroup1: return 'H';
        case ElementKind::SubGroup2: return 'J';
        case ElementKind::BaseText: return 'L';
        case ElementKind::Position: return 'N';
        default: return ' ';
    }
}

}  // namespace

void COnrmImportDriver::LoadSettings(const std::filesystem::path& profile, std::string_view section) {
    // Just notes where the settings are. They are read at the start of Import, so a change to the
    // profile in between still counts.
    m_profile = profile;
    m_section = section;
}

bool COnrmImportDriver::TestFile(const std::filesystem::path& path) {
    // The norm found is kept, as GetName answers from it; before a successful test the name may be
    // empty.
    m_norm = VunLvOnrmImpTestFile(path);
    return m_norm != onorm::Norm::Auto;
}

chain COnrmImportDriver::GetName() const {
    switch (m_norm) {
        case onorm::Norm::B2062: return "ÖNORM B2062"_ansi;
        case onorm::Norm::B2063: return "ÖNORM B2063"_ansi;
        default: return {};
    }
}

bool COnrmImportDriver::Import(const std::filesystem::path& path) {
    // Without a profile, or without an entry in it, basic texts do not become positions of their
    // own.
    m_basicTextNoPosition = m_profile.empty() || VunProfileGetInt(m_section, kBasicTextNoPosition, 1, m_profile) != 0;
    // A basic text left over from an earlier import must not find its way into the positions of
    // this file.
    m_basicTextOnormOz.Empty();
    m_basicTextLongText.Empty();
    m_progress = 0;
    // Tested again: a file opened by its type has not been tested at all.
    m_norm = VunLvOnrmImpTestFile(path);
    // The driver passes itself along to the reader and receives its errors in OnImportError.
    m_reader = VunLvOnrmImpOpen(path, this, m_norm);
    if (!m_reader) {
        return false;
    }
    bool complete = ReadHeader();
    // The flag is tested before the reader is asked, so after a failed header or element no
    // further element is fetched. The reader is closed below in either case.
    for (onorm::Position element; complete && VunLvOnrmImpPos(*m_reader, element);) {
        m_progress = element.progress;
        complete = ReadElement(element);
    }
    VunLvOnrmImpClose(std::move(m_reader));
    return complete;
}

void COnrmImportDriver::OnImportError(const onorm::ReadError& error) {
    chain line;
    line << "Fehler  ";
    chain place;
    if (error.line != 0) {
        // The line number is padded to six places: 42 gets four blanks before it. A longer number
        // gets none and simply widens the message.
        place << "[Zeile "
              << chain(std::string(std::max(0, 6 - static_cast<int>(std::to_string(error.line).size())), ' '))
              << error.line;
        if (error.firstColumn != 0) {
            const std::string column = std::to_string(error.firstColumn);
            place << " Sp." << chain(' ', std::max(0, 4 - static_cast<int>(column.size()))) << column;
        } else {
            // As wide as " Sp." and a column of four places, so that the bracket closes at the
            // same place with or without a column.
            place << chain(' ', 8);
        }
        place << "] ";
    }
    // A full place takes 7 + 6 + 8 + 2 = 23 characters. An error without a line gets 23 blanks
    // instead, and the error texts stand below one another.
    line << place << chain(' ', std::max(0, 23 - place.Len())) << error.text;
    if (!error.field.empty()) {
        line << "(\"" << error.field << "\")";
    }
    AddMessage(line);
    ++m_errors;
}

// ---- The header ----

bool COnrmImportDriver::ReadHeader() {
    onorm::Header header;
    onorm::OfferPrice price;
    // Tells below whether the header call itself reported an error, as OnImportError counts each
    // one. Without a new one there is no last message that would explain the refusal.
    const int errors = m_errors;
    bool result = VunLvOnrmImpHeader(*m_reader, header);
    if (result) {
        VunLvOnrmImpGetAngebotsPreis(*m_reader, price, true);
    } else if (m_errors > errors) {
        // The reader's last word is why the file is not read: a count that the lines fall short of, or a last line
        // cut inside.
        RefuseWithLastMessage();
    }
    // Relies on the line staying empty where the file has no text of that kind.
    const auto firstLine = [&](TextKind kind) {
        chain line;
        VunLvOnrmImpGetText(*m_reader, kind, 1, line);
        return Trimmed(line);
    };
    ScanImpHeader record;
    record.projectDescription = firstLine(TextKind::Header3);
    if (record.projectDescription.IsEmpty()) {
        // The same designation also fills lvDescription below, so both can show the same text.
        record.projectDescription = Trimmed(header.designation3);
    }
    record.clientName = firstLine(TextKind::Header0);
    record.bidderClerk = firstLine(TextKind::Header1);
    record.bidderName = firstLine(TextKind::Header2);
    record.bidderNo = Trimmed(header.id2);
    record.lvDescription = Trimmed(header.designation3);
    record.lvDate = ReadDate(Trimmed(header.date0C));
    record.openingDate = ReadDate(Trimmed(header.date0A));
    record.ozMask = header.ozMask;
    // FormatOz needs the mask for the elements that follow.
    m_ozMask = header.ozMask;
    record.sum.Set(price.amount2);
    record.grossSum.Set(price.amount5);
    // The two sums above are passed on even when they are 0, but a rate of 0 leaves the VAT unset.
    if (price.value3 > 0) {
        record.vatPercent.Set(price.value3);
    }
    m_indentation = header.ozPrefix;
    switch (header.priceShares) {
        case '2': record.shareNames = "Lohn\nSonstiges"; break;
        case '3': record.shareNames = "Lohn\nStoff\nGerät"_ansi; break;
        case 'A': record.shareNames = "Anteil 1\nAnteil 2"; break;
        case 'B': record.shareNames = "Anteil 1\nAnteil 2\nAnteil 3"; break;
        default: break;
    }
    // Has to agree with the number of names given above. ImportPosition goes by this count when it
    // copies the shares, and with 0 it writes no breakdown.
    m_shareCount = header.priceShares == '2' || header.priceShares == 'A'   ? 2
                   : header.priceShares == '3' || header.priceShares == 'B' ? 3
                                                                            : 0;
    record.shareCount = m_shareCount;
    // A file that gives prices is an offer: an export in the phase of a call for bids would leave them out.
    if (header.priced) {
        record.dp = GaebPhase::kAward;
    }
    const chain lvForm = header.lvForm == '\0' ? chain() : chain(header.lvForm);
    // The earlier result stands last, so that the header records are written even if reading the
    // header reported failure. That failure is still returned, and the preamble is then left out.
    result = WriteHeader(record) && WriteElement({ScanLvCode::OenormLvForm, lvForm}) && result;

    chain text;
    chain line;
    // The number returned replaces n, so the next call asks for the line after the one found; 0
    // ends the text.
    for (int n = 1; (n = VunLvOnrmImpGetText(*m_reader, TextKind::Preamble, n, line)) != 0;) {
        text << (text.IsEmpty() ? "" : "\n") << line;
    }
    return result && (text.IsEmpty() || WriteLongText(text));
}

// ---- Elements ----

bool COnrmImportDriver::ReadElement(const onorm::Position& element) {
    switch (element.kind) {
        case ElementKind::MainGroup:
        case ElementKind::UpperGroup:
        case ElementKind::ServiceGroup:
        case ElementKind::SubGroup1:
        case ElementKind::SubGroup2: return ImportGroup(element);
        case ElementKind::BaseText: return ImportBasicText(element);
        case ElementKind::Position: return ImportPosition(element);
        // Other kinds are passed over without ending the import.
        default: return true;
    }
}

chain COnrmImportDriver::FormatOz(const onorm::Position& element) const {
    chain oz;
    const std::string_view text = element.oz;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A new level begins where the mask character changes: with the mask AABBB, 01002 becomes
        // 01.002. The first character has no predecessor to compare with and gets no dot.
        if (i > 0 && m_ozMask[static_cast<int>(i)] != m_ozMask[static_cast<int>(i) - 1]) {
            oz << '.';
        }
        oz << text[i];
    }
    return oz;
}

chain COnrmImportDriver::FormatOnormOz(const onorm::Position& element) const {
    // With an indentation of 2, the position 0102 becomes "**0102 N". ImportPosition cuts off the
    // last two characters to compare numbers, so the ending must stay one blank and one letter.
    chain oz(std::string(static_cast<std::size_t>(std::max(m_indentation, 0)), '*'));
    oz << element.oz << ' ' << KindLetter(element.kind);
    return oz;
}

chain COnrmImportDriver::ReadLongText(const onorm::Position& element) const {
    chain text;
    if (element.textLines == 0) {
        return text;
    }
    chain line;
    for (int n = 1; (n = VunLvOnrmImpGetText(*m_reader, TextKind::Whole, n, line)) != 0;) {
        // Each line gets its line break, the last one too, so that a basic text and the text of a
        // position can be joined without a separator.
        text << line << '\n';
    }
    return text;
}

std::optional<chain> COnrmImportDriver::ReplaceTextSupplement(int number, char kind, SupplementMode mode) {
    // In a short text the kind plays no part. In a long text kind 1 asks for both bits, 1 | 2 = 3,
    // kind 2 for the second and other kinds for the first.
    const unsigned mask = mode == SupplementMode::ShortText ? 1U : kind == '2' ? 2U : kind == '1' ? 3U : 1U;
    chain joined;
    bool found = false;
    onorm::TextSupplement supplement;
    // The first call starts the search from the front again, as an earlier marker may have moved
    // it on.
    for (bool restart = true; VunLvOnrmImpGetTextErg(*m_reader, mask, supplement, restart); restart = false) {
        if (supplement.number != number) {
            continue;
        }
        joined << (found ? "\n" : "") << supplement.text;
        found = true;
        // A short text takes the first supplement with the number; a long text joins them all, one
        // to a line.
        if (mode == SupplementMode::ShortText) {
            break;
        }
    }
    if (!found) {
        // The caller then leaves the marker in the text as it is.
        return std::nullopt;
    }
    // Kind 1 is the bidder's only while its text is empty: with "red" it becomes an ordinary
    // completion, with nothing in it a field for the bidder.
    const bool bidder = mode == SupplementMode::LongText && (kind == '2' || (kind == '1' && joined.IsEmpty()));
    return FormatLvTextToken(bidder, chain(number), {}, joined, {});
}

chain COnrmImportDriver::InsertTextSupplements(chain text, SupplementMode mode) {
    if (mode == SupplementMode::ShortText) {
        // In a short text the marker is a bare ampersand without digits. Just the first one is
        // replaced, by supplement 0.
        const int at = text.Find('&');
        if (at >= 0) {
            if (const std::optional<chain> field = ReplaceTextSupplement(0, '0', mode)) {
                text = text.Left(at) + *field + text.Mid(at + 1);
            }
        }
        return text;
    }
    for (int at = text.Find('&'); at >= 0 && at < text.Len();) {
        const chain marker = text.Mid(at + 1, 3);
        std::optional<chain> field;
        // A marker is an ampersand with three digits, two for the number and one for the kind:
        // &012 is supplement 1 of kind 2.
        if (marker.Len() == 3 && marker.AllAreDigits()) {
            field = ReplaceTextSupplement(marker.Left(2).ToInt(), marker[2], mode);
        }
        int next = at + 4;
        if (field) {
            text = text.Left(at) + *field + text.Mid(at + 4);
            // The search goes on behind the inserted text, so that an ampersand within it is not
            // taken for a marker.
            next = at + field->Len();
        }
        const int found = text.Mid(next).Find('&');
        at = found < 0 ? -1 : next + found;
    }
    return text;
}

bool COnrmImportDriver::ImportGroup(const onorm::Position& element) {
    ScanImpGroup group;
    group.oz = FormatOz(element);
    group.oenormOz = FormatOnormOz(element);
    group.title = InsertTextSupplements(Trimmed(element.text), SupplementMode::ShortText);
    if (const chain longText = InsertTextSupplements(ReadLongText(element), SupplementMode::LongText);
        !longText.IsEmpty()) {
        // The long text joins the title below its first line.
        group.title << '\n' << longText;
    }
    if (element.amounts[4] != 0) {
        group.total.Set(element.amounts[4]);
    }
    return WriteGroup(group);
}

bool COnrmImportDriver::ImportBasicText(const onorm::Position& element) {
    ScanImpPosition position;
    position.oz = FormatOz(element);
    position.oenormOz = FormatOnormOz(element);
    position.text.longText = InsertTextSupplements(ReadLongText(element), SupplementMode::LongText);
    m_basicTextOnormOz = position.oenormOz;
    // Kept with its markers unreplaced, unlike the text of the record above. ImportPosition
    // replaces them after joining the texts, when the reader stands at the position and its
    // supplements.
    m_basicTextLongText = ReadLongText(element);
    if (m_basicTextNoPosition) {
        return true;
    }
    position.kind = ScanImpPosition::Kind::Text;
    return WritePosition(position);
}

bool COnrmImportDriver::ImportPosition(const onorm::Position& element) {
    ScanImpPosition position;
    position.oz = FormatOz(element);
    position.oenormOz = FormatOnormOz(element);
    position.text.shortText = InsertTextSupplements(Trimmed(element.text), SupplementMode::ShortText);
    chain longText;
    // Leaves out the blank and the kind letter. The basic text "**0102 L" gives n = 6 and fits the
    // position "**010203 N", as both begin with "**0102". Without a remembered text n is -2, and
    // nothing is put in front.
    const int n = m_basicTextOnormOz.Len() - 2;
    if (m_basicTextNoPosition && n > 0 && position.oenormOz.Left(n) == m_basicTextOnormOz.Left(n)) {
        longText = m_basicTextLongText;
    }
    longText << ReadLongText(element);
    // Replaced after joining, so that markers in the basic text are filled as well.
    position.text.longText = InsertTextSupplements(longText, SupplementMode::LongText);
    position.quantity.Set(element.quantity);
    position.unit = element.unit;
    switch (element.positionKind) {
        case 'E': position.kind = ScanImpPosition::Kind::OptionalWithoutTotal; break;
        case 'W': position.kind = ScanImpPosition::Kind::Alternative; break;
        default: break;
    }
    // An alternative says its group and its place in it; a base position says neither, and the group takes it.
    if (const int group = Trimmed(element.choiceGroup).ToInt();
        element.positionKind == 'W' && group > 0 && element.alternative >= '1' && element.alternative <= '9') {
        position.alternativeGroup = group;
        // The character is a digit from 1 to 9 here, so '2' gives 2.
        position.alternativeNumber = element.alternative - '0';
    }
    // An amount of 0 counts as not given, and the price stays unset; the total below is treated
    // the same way.
    if (element.amounts[3] != 0) {
        position.unitPrice.Set(element.amounts[3]);
    }
    if (element.amounts[4] != 0) {
        position.total.Set(element.amounts[4]);
    }
    if (m_shareCount > 1) {
        const bool any = std::ranges::any_of(element.amounts.begin(), element.amounts.begin() + 3,
                                             [](double share) { return share != 0; });
        position.breakdown.requested = any;
        // Once one share is given, those of 0 are set too, so the breakdown has as many entries as
        // the header has names: 12 and 0 are passed on as 12 and 0.
        if (any) {
            position.breakdown.shares[0].Set(element.amounts[0]);
            position.breakdown.shares[1].Set(element.amounts[1]);
            if (m_shareCount == 3) {
                position.breakdown.shares[2].Set(element.amounts[2]);
            }
        }
    }
    return WritePosition(position);
}
