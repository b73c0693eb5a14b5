// The header of an ÖNORM B file: the OZ mask rebuilt from the records, the header records, and the offer prices.
#include <algorithm>
#include <set>
#include <utility>

#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/reader.h"
#include "onorm/lines/reader_records.h"

namespace onorm {

using record_kinds::IsHeaderRecord;
using record_kinds::IsHeaderText;
using record_kinds::RecordNumber;

// Derives the OZ mask from the records present and from how far their OZ are filled, and sets
// m_prefix, on which OzOf depends. The digits of record B stand in only for levels that have no
// records of their own.
void COnrmImp::RebuildMask(onorm::Header& header) {
    bool hg = false;
    bool og = false;
    bool lg = false;
    int u1 = 0;
    int u2 = 0;
    int p = 0;
    int q = 0;
    int b[4] = {};
    for (const Line& line : m_lines) {
        const auto length = [&](Columns columns) { return static_cast<int>(Field(line.text, columns).size()); };
        const std::uint32_t code = line.code;
        hg |= code == LineCode::D || code == LineCode::V1;
        og |= code == LineCode::E || code == LineCode::U1;
        lg |= code == LineCode::F || code == LineCode::G || code == LineCode::T1;
        // The lengths are counted from column 7 on and so are cumulative: that of the second
        // subgroup includes the digits of the first, and that of the base texts includes both.
        if (code == LineCode::H || code == LineCode::I) {
            u1 = std::max(u1, length({7, 11}));
        } else if (code == LineCode::J || code == LineCode::K) {
            u2 = std::max(u2, length({7, 11}));
        } else if (code == LineCode::L || code == LineCode::M) {
            p = std::max(p, length({7, 11}));
        } else if (code >= LineCode::N && code <= LineCode::S) {
            // Measured up to column 12, one further than the others, so that an index behind the
            // position counts too.
            q = std::max(q, length({7, 12}));
        } else if (code == LineCode::B) {
            for (int i = 0; i < 4; ++i) {
                // Columns 73 to 76 hold one digit per level; anything else counts as 0. If there
                // are several B records, the last one holds.
                const char c = Column(line.text, 73 + i);
                b[i] = c >= '0' && c <= '9' ? c - '0' : 0;
            }
        }
    }
    std::string mask;
    // The digit that marks the next subgroup level in the mask; it goes on from the group levels
    // in use.
    char digit = '1';
    // The highest level present decides: main groups bring all three pairs and prefix 0, service
    // groups alone give "11" and prefix 4.
    if (hg) {
        mask = "112233";
        m_prefix = 0;
        digit = '4';
    } else if (og) {
        mask = "1122";
        m_prefix = 2;
        digit = '3';
    } else if (lg) {
        mask = "11";
        m_prefix = 4;
        digit = '2';
    } else {
        // No group records at all: the OZ starts in column 7 and the mask has no group part.
        m_prefix = 6;
    }
    if ((m_options & kOptionOzMask) != 0) {
        mask += "PPPPPI";
    } else {
        // The part behind the groups is at least five places long, six if a position fills column
        // 12.
        const int m = std::max(q, 5);
        int f = 0;
        const int e = u1 == 0 && b[0] > 0 ? b[0] : u1;
        if (e > 0 && e < m) {
            mask.append(e, digit);
            // The digit moves on only if the level exists, so a second level without a first takes
            // the first one's digit.
            ++digit;
            f = e;
        }
        // The digits in B are per level and are added up here to match the cumulative lengths.
        // Only the places beyond e are new.
        const int g = u2 == 0 && b[1] > 0 ? b[0] + b[1] : u2;
        if (g > e && g < m) {
            mask.append(g - e, digit);
            f = g;
        }
        // End of the part that base texts number. What positions fill beyond it becomes the index:
        // with "112", p = 4 and q = 6 the mask gets three P, then two I.
        const int h = p == 0 && b[2] > 0 ? b[0] + b[1] + b[2] : p;
        if (h > 0 && h > f) {
            mask.append(h - f, 'P');
            f = h;
        }
        if (f < m) {
            if (mask.ends_with('P')) {
                mask.append(m - f, 'I');
            } else {
                // f can be 5 when m is 6; the maximum keeps the count from going below zero, which
                // append would take as a huge size.
                mask.append(std::max(5 - f, 0), 'P');
                if (m > 5) {
                    mask.append(m - 5, 'I');
                }
            }
        }
    }
    header.ozMask = chain(mask).Left(12);
    header.ozPrefix = m_prefix;
    header.digitsUlg1 = b[0];
    header.digitsUlg2 = b[1];
    header.digitsPosition = b[2];
    header.digitsIndex = b[3];
}

// Reads the header records, checks that the file is complete and sets the reader back to its first
// element, so it has to be called before Pos. It returns false if the file broke off: an open last
// line, a last record cut inside an amount, or fewer lines than Z counts. The header is filled in
// even then.
bool COnrmImp::Header(onorm::Header& header) {
    header = onorm::Header();
    for (const TextKind kind :
         {TextKind::Header0, TextKind::Header1, TextKind::Header2, TextKind::Header3, TextKind::Preamble}) {
        m_stores[kind].clear();
    }
    m_offerPrices.clear();
    // Has to follow the reset of header above, which would wipe the mask and the digits.
    RebuildMask(header);
    const Line* zLine = nullptr;
    std::set<std::pair<std::uint32_t, int>> texts;
    for (const Line& line : m_lines) {
        // A header text line of a number that came before would be taken twice.
        const int number = IsHeaderText(line.code) ? RecordNumber(line.text, line.code) : 0;
        // Number 0 stands for a line without a number and for records that are no text; those are
        // never taken for repeats.
        if (number > 0 && !texts.emplace(line.code, number).second) {
            Report(line, OnrmText(OnrmMsg::HeaderRecordRepeated), 1, 18, "");
            continue;
        }
        if (IsHeaderRecord(line.code)) {
            header.lineKinds |= line.code;
            ParseHeaderRecord(line, header);
            if (line.code == LineCode::Z) {
                // Points into m_lines, which stays unchanged here. With several Z records the last
                // one holds, as it does for totalLines.
                zLine = &line;
            }
        } else if (!header.priced && (line.code == LineCode::S || line.code == LineCode::W1)) {
            // Its five amounts, which are zeros where the file gives none.
            header.priced = Field(line.text, {20, 79}).find_first_not_of(" 0") != std::string_view::npos;
        }
    }
    header.offerPrices = static_cast<int>(m_offerPrices.size());
    m_positionOzs.clear();
    m_offerPriceAt = 0;
    m_bookmark = 0;
    m_currentOz = "Dummy";
    m_used.assign(m_lines.size(), false);
    // The index was made with the OZ prefix of its time, which RebuildMask may have changed.
    m_groupLines.clear();
    m_groupLinesMade = false;
    // The count of "Z" cannot tell a last record that broke off inside.
    if (!m_lastLineEnded && !m_lines.empty()) {
        Report(m_lines.back(), OnrmText(OnrmMsg::LastLineOpen), 0, 0, "");
        return false;
    }
    if (!LastRecordWhole()) {
        return false;
    }
    if (m_controlLines > 0) {
        // The line made up here carries only its number, so the report has no line text to show.
        Report(Line{.number = m_firstControlLine}, OnrmText(OnrmMsg::ControlsBlanked, m_controlLines), 0, 0, "");
    }
    // The lines are sorted by their OZ, so a file that broke off in transfer lost its last elements while its
    // header, "Z" included, is whole: the count of "Z" is what tells.
    if (zLine && header.totalLines > m_fileLines) {
        std::string_view count = Field(zLine->text, {20, 31});
        // The count is right-aligned; the minimum guards against npos in a blank field.
        count.remove_prefix(std::min(count.find_first_not_of(' '), count.size()));
        Report(*zLine, OnrmText(OnrmMsg::FileBrokenOff, m_fileLines, header.totalLines), 20, 31, count);
        return false;
    }
    // A missing Z is only a notice. It does not go through Report, so it has a flag of its own,
    // and the exchange comes last in the condition so that the flag is set only when the notice is
    // really given.
    if (!zLine && m_errors && !m_lines.empty() && !std::exchange(m_countMissingReported, true)) {
        m_errors->OnImportError({.text = OnrmText(OnrmMsg::CountMissing, m_recordLines)});
    }
    // Too small a count is reported but does not fail the file. With 100 record lines in a file of
    // 102 lines, a count of 99 is reported here, 100 to 102 pass, and 103 was refused above.
    if (zLine && header.totalLines < m_recordLines) {
        Report(*zLine, OnrmText(OnrmMsg::CountExceeded, m_recordLines, header.totalLines), 20, 31, "");
    }
    return true;
}

// The five amounts of a price or total record are numbers right-aligned in twelve columns each, zeros where there is
// none: a last record that ends inside one of them broke off, which a line that lost its trailing blanks never does.
// One that ends with an amount before the last may be a writer's that left the rest blank, or a cut at a field's end.
bool COnrmImp::LastRecordWhole() {
    constexpr std::uint32_t kFiveAmounts[] = {LineCode::S, LineCode::T1, LineCode::U1, LineCode::V1, LineCode::W1};
    constexpr int kFirstAmountColumn = 20;
    constexpr int kAmountWidth = 12;
    constexpr int kLastAmountColumn = 79;
    // Only the last record can have been cut. If the one at the end of m_lines does not carry the
    // number of the last record line, there is nothing to judge.
    if (m_lines.empty() || m_lines.back().number != m_recordLines) {
        return true;
    }
    const Line& last = m_lines.back();
    // The column of the last character that is not blank, counted from 1. On a blank line npos + 1
    // wraps to 0, which the next test lets pass.
    const auto end = static_cast<int>(last.text.find_last_not_of(' ') + 1);
    if (std::ranges::find(kFiveAmounts, last.code) == std::end(kFiveAmounts) || end >= kLastAmountColumn ||
        end < kFirstAmountColumn) {
        return true;
    }
    // Amounts end in columns 31, 43, 55, 67 and 79. An end at 43 gives 24 % 12 = 0, so the record
    // is short but accepted; an end at 40 gives 21 % 12 = 9, so it was cut inside the second
    // amount.
    const bool insideAnAmount = (end - kFirstAmountColumn + 1) % kAmountWidth != 0;
    Report(last, OnrmText(insideAnAmount ? OnrmMsg::LastRecordCut : OnrmMsg::LastRecordShort, end), end + 1,
           kLastAmountColumn, "");
    return !insideAnAmount;
}

// Copies one header record into header. Of the text records that may have several lines, only the
// first line supplies the dates and flags; the later ones just add their text to the store.
void COnrmImp::ParseHeaderRecord(const Line& line, onorm::Header& header) {
    // Stores the text, updates the count and returns true only for the first line of its kind.
    const auto append = [&](TextKind kind, chain& first, int& count) {
        std::vector<chain>& store = m_stores[kind];
        store.push_back(Text(line));
        count = static_cast<int>(store.size());
        if (count == 1) {
            first = store.front();
        }
        return count == 1;
    };
    switch (line.code) {
        case LineCode::Text0:
            // The norm is tested first, so that for B 2062 append does not run and neither store
            // nor count changes.
            if (m_norm != Norm::B2062 && append(TextKind::Header0, header.text0, header.lines0)) {
                header.date0A = Date(line, {63, 70});
                header.date0B = Date(line, {71, 78});
                header.date0C = Date(line, {81, 88});
                header.priceShares = Flag(line, 79, "123AB");
                header.lvForm = Flag(line, 80, "SFU");
            }
            break;
        case LineCode::Text1:
            if (m_norm != Norm::B2062 && append(TextKind::Header1, header.text1, header.lines1)) {
                header.date1 = Date(line, {63, 70});
            }
            break;
        case LineCode::Text2:
            if (m_norm != Norm::B2062 && append(TextKind::Header2, header.text2, header.lines2)) {
                header.date2 = Date(line, {63, 70});
                header.id2 = Text(line, {71, 80});
                header.flag2 = Column(line.text, 81);
            }
            break;
        case LineCode::Text3:
            if (m_norm != Norm::B2062 && append(TextKind::Header3, header.text3, header.lines3)) {
                header.designation3 = Text(line, {63, 82});
            }
            break;
        case LineCode::A:
            // A and B are read for either norm and are not collected: a later record of the same
            // code overwrites the earlier one.
            header.textA = Text(line);
            header.idA = Text(line, {63, 64});
            header.numberA = Integer(line, {65, 66});
            header.dateA = Date(line, {67, 72});
            break;
        case LineCode::B:
            header.textB = Text(line);
            header.idB = Text(line, {63, 64});
            header.numberB = Integer(line, {65, 66});
            header.dateB = Date(line, {67, 72});
            break;
        case LineCode::C: append(TextKind::Preamble, header.textC, header.linesC); break;
        case LineCode::X:
            if (m_norm != Norm::B2062) {
                const OfferPrice price{.amount1 = Number(line, {20, 31}, 2),
                                       .amount2 = Number(line, {32, 43}, 2),
                                       .value3 = Number(line, {51, 55}, 2),
                                       .amount4 = Number(line, {56, 67}, 2),
                                       .amount5 = Number(line, {68, 79}, 2),
                                       .kind = Column(line.text, 15)};
                // Prices of blank kind go to the front, so that NextOfferPrice gives them first:
                // 'a', 'b', ' ' is read back as ' ', 'a', 'b'. The others keep the order of the
                // file.
                if (price.kind == ' ') {
                    m_offerPrices.insert(m_offerPrices.begin(), price);
                } else {
                    m_offerPrices.push_back(price);
                }
            }
            break;
        case LineCode::Z:
            header.totalLines = Integer(line, {20, 31});
            if (m_norm == Norm::B2063) {
                header.sumZ = Number(line, {56, 67}, 2);
            }
            break;
        default: break;
    }
}

// Gives the offer prices one after the other. At the end it returns false and price has the kind
// '\0', which differs from the blank kind of a real price.
bool COnrmImp::NextOfferPrice(OfferPrice& price, bool restart) {
    price = OfferPrice{.kind = '\0'};
    if (restart) {
        m_offerPriceAt = 0;
    }
    if (m_offerPriceAt >= m_offerPrices.size()) {
        return false;
    }
    price = m_offerPrices[m_offerPriceAt++];
    return true;
}

}  // namespace onorm
