// The positions of a QVO file: their kind, prices, partial quantities, texts and breakdown, and the short text taken
// out of the long one.
#include <algorithm>
#include <tuple>
#include <utility>

#include "base/number_text.h"
#include "base/texts/texts.h"
#include "import/scan/qvo/qvo_import_driver.h"
#include "import/scan/qvo/qvo_records.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/values/text_token.h"
#include "platform/os/trim.h"

using qvo::AddLine;
using qvo::IsType;
using qvo::kPriceDecimals;
using qvo::kQuantityDecimals;

// Gathers the P records of one position until something shows that it is complete: a record of
// another letter, a P01 to P10 with another OZ, a P20, a P30 or the end of the file. A record that
// belongs to what follows is put back with Unget and so is read again. Each way out, except a P20
// with no position open, goes through WritePositionChecked, which settles m_skip and the totals.
// P25 and P26 only add text to the open position; their OZ is not compared.
bool CQvoImportDriver::ReadPositions(CQvoLine& record) {
    ScanImpPosition position;
    chain lastOz;
    // A P01 to P10 of another OZ begins the next position.
    const auto isNext = [&] { return !lastOz.IsEmpty() && record.GetField(1) != lastOz; };
    while (NextRecord(record)) {
        if (!record.GetType().View().starts_with('P')) {
            m_file.Unget();
            return WritePositionChecked(position);
        }
        switch (record.GetRecordNumber()) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
                if (isNext()) {
                    m_file.Unget();
                    return WritePositionChecked(position);
                }
                NoteRepeated(record, lastOz.IsEmpty());
                FillPositionBase(position, record, record.GetRecordNumber() == 5);
                // Taken before ReadPartialQuantities, which reads on into the same record and so
                // replaces its fields.
                lastOz = record.GetField(1);
                if (!position.isSurcharge) {
                    ReadPartialQuantities(position, record);
                }
                break;
            case 10:
                if (isNext()) {
                    m_file.Unget();
                    return WritePositionChecked(position);
                }
                FillPrices(position, record);
                lastOz = record.GetField(1);
                break;
            // An open position is written before the text item, which keeps the order of the file.
            // If that fails, the text item is not read.
            case 20: return (lastOz.IsEmpty() || WritePositionChecked(position)) && ReadTextItem(record);
            case 25:
                // ReadText fetches its run of records from the file itself, so the first one has
                // to be put back or its line would be lost.
                m_file.Unget();
                ReadText(1, position.text.shortText, record);
                break;
            case 26:
                m_file.Unget();
                ReadText(2, position.text.longText, record);
                break;
            case 30: {
                // The items of a position that is left out go with it.
                const bool skipped = m_skip;
                // WritePositionChecked clears m_skip, so the breakdown needs the copy made before
                // it.
                return WritePositionChecked(position) && ReadBreakdown(skipped);
            }
            // Reported and passed over while the position stays open: a P39 outside a breakdown
            // ends here, as does a type for which GetRecordNumber gives -1.
            default: AddMessage(VunResChainArgGet(QvoMsg::UnexpectedRecord, chain(m_file.GetPosition()))); break;
        }
    }
    return WritePositionChecked(position);
}

void CQvoImportDriver::FillPositionBase(ScanImpPosition& position, const CQvoLine& record, bool surcharge) {
    position.text.stlnr = record.GetField(2);
    SetPositionKind(position, record.GetField(3));
    // From field 6 on, a P05 is laid out differently from P01 to P04: field 6 is an amount instead
    // of a quantity, and the OZ text for TakeOz is in field 7 instead of 10.
    if (surcharge) {
        position.isSurcharge = true;
        position.surchargedAmount = GetNumberOrWarn(record, 6, kPriceDecimals);
        TakeOz(position, record, 7);
    } else {
        position.quantity = GetNumberOrWarn(record, 6, kQuantityDecimals);
        position.lumpSum = record.GetField(7) == "1";
        position.unit = record.GetField(8);
        position.measuredQuantity = GetNumberOrWarn(record, 9, kQuantityDecimals);
        TakeOz(position, record, 10);
    }
    position.toBeSurcharged = record.GetField(4) == "1";
    position.hasFreeQuantity = record.GetField(5) == "1";
}

// The letters are tried in a fixed order and the first hit decides: E, then M, then A. S counts
// only when none of them is there, so "S" sets m_skip while "ES" is read as optional without
// total.
void CQvoImportDriver::SetPositionKind(ScanImpPosition& position, std::string_view kind) {
    using Kind = ScanImpPosition::Kind;
    m_skip = false;
    const auto has = [&](char c) { return kind.find(c) != kind.npos; };
    if (has('E')) {
        position.kind = Kind::OptionalWithoutTotal;
    } else if (has('M')) {
        position.kind = Kind::OptionalWithTotal;
    } else if (has('A')) {
        position.kind = Kind::Alternative;
    } else {
        m_skip = has('S');
        position.kind = Kind::None;
    }
}

void CQvoImportDriver::FillPrices(ScanImpPosition& position, const CQvoLine& record) {
    // Only a position without a base record has no OZ yet; one set by TakeOz is kept.
    if (position.oz.IsEmpty()) {
        position.oz = FormatOz(record.GetField(1));
    }
    position.text.stlnr = record.GetField(2);
    position.total = GetNumberOrWarn(record, 3, kPriceDecimals);
    // The base record has to come before its P10, as FillPositionBase sets both isSurcharge and
    // the amount used here.
    if (!position.isSurcharge) {
        position.unitPrice = GetNumberOrWarn(record, 4, kPriceDecimals);
    } else if (position.total.IsSet() && position.surchargedAmount.GetValue() != 0) {
        // A total of 50.00 on a surcharged amount of 1000.00 gives 5 percent. With an amount of
        // zero the percentage stays unset instead of dividing by it.
        position.surchargePercent.Set(
            VunRound(position.total.GetValue() * 100 / position.surchargedAmount.GetValue(), 3));
    }
    // Share 1 is in field 5, share 2 in field 6 and so on. The size of the array limits the loop
    // if m_shareCount is larger.
    for (int share = 1; share <= std::min<int>(m_shareCount, std::ssize(position.breakdown.shares)); ++share) {
        position.breakdown.shares[share - 1] = GetNumberOrWarn(record, 4 + share, kPriceDecimals);
    }
    position.freeQuantity = GetNumberOrWarn(record, 9, kQuantityDecimals);
    // The unit price that the shares make up.
    position.breakdown.timeShare = GetNumberOrWarn(record, 10, kPriceDecimals);
}

// Takes the B01 records that directly follow the base record, and puts back the first record of
// another type for ReadPositions.
void CQvoImportDriver::ReadPartialQuantities(ScanImpPosition& position, CQvoLine& record) {
    while (NextRecord(record)) {
        if (!IsType(record, "B01")) {
            m_file.Unget();
            return;
        }
        position.partialQuantities.push_back({.quantity = GetNumberOrWarn(record, 4, kQuantityDecimals),
                                              .firstText = record.GetField(1),
                                              .secondText = record.GetField(2),
                                              .date = GetDateOrWarn(record, 3)});
    }
}

// Joins a run of records of one type into lines that each end in a line break. The kind is also
// the index of the text field: 1 for P25, 2 for P26, where field 1 holds the mark for a
// completion.
void CQvoImportDriver::ReadText(int kind, chain& text, CQvoLine& record) {
    const std::string_view type = kind == 1 ? "P25" : "P26";
    while (NextRecord(record)) {
        if (!IsType(record, type)) {
            m_file.Unget();
            return;
        }
        const chain& field = record.GetField(kind);
        // A completion for the bidder: "<TB>name|content".
        const int tag = field.Find("<TB>");
        // The search starts at the tag, so a bar in the text before it does not count. A missing
        // bar turns npos into -1.
        const int bar = tag >= 0 ? field.View().find('|', tag) : -1;
        if (kind == 2 && record.GetField(1) == "1" && tag >= 0 && bar >= 0) {
            // In "Farbe: <TB>Typ|rot" the tag is at 7 and the bar at 14, so the name is the 3
            // characters from 11 on, "Typ", and the content is "rot".
            const std::string_view name = Trimmed(field.View().substr(tag + 4, bar - tag - 4));
            const std::string_view content = Trimmed(field.View().substr(bar + 1));
            // What stands before the tag is text of its own.
            AddLine(text, field.View().substr(0, tag) + FormatLvTextToken(true, name, "", content, ""));
        } else {
            AddLine(text, field);
        }
    }
}

// A P20 without an OZ in field 1 becomes a hint, any other a position of the kind Text. Both get
// their texts through the same reference.
bool CQvoImportDriver::ReadTextItem(const CQvoLine& item) {
    ScanImpTextBlock hint;
    ScanImpPosition position;
    const bool isHint = item.IsFieldEmpty(1);
    ScanImpTextBlock& text = isHint ? hint : position.text;
    text.stlnr = item.GetField(2);
    // A record of its own, because the fields of the P20 are still needed for TakeOz after the
    // texts are read.
    CQvoLine record("");
    for (const auto& [kind, type, target] : {std::tuple{1, "P25", &text.shortText}, {2, "P26", &text.longText}}) {
        // Looks one record ahead and puts it back in either case. Either text may be missing, but
        // a P25 behind the P26 is no longer taken here.
        if (NextRecord(record)) {
            m_file.Unget();
            if (IsType(record, type)) {
                ReadText(kind, *target, record);
            }
        }
    }
    if (isHint) {
        return WriteHint(hint);
    }
    position.kind = ScanImpPosition::Kind::Text;
    TakeOz(position, item, 3);
    m_skip = false;
    return WritePositionChecked(position);
}

// The items of a unit-price breakdown, up to the P39 that ends it.
bool CQvoImportDriver::ReadBreakdown(bool skipped) {
    // Called with the P30 already used up. An item is an optional P3x head, then an optional P10,
    // P25 and P26 in this order.
    CQvoLine record("");
    if (!NextRecord(record) || IsType(record, "P39")) {
        return true;
    }
    for (;;) {
        ScanImpUB item;
        const chain& type = record.GetType();
        // Tells whether the record holds one that is read but not yet used; it turns false at the
        // end of the file.
        bool have = true;
        if (type.View().starts_with("P3")) {
            item.text.stlnr = record.GetField(2);
            item.hasFreeQuantity = record.GetField(5) == "1";
            const bool isPercent = type == "P35";
            if (record.GetField(isPercent ? 7 : 10) == "D") {
                constexpr std::string_view kKinds = "MZGS";
                // The digit of the type picks the letter: P31 gives M, P32 gives Z, P34 gives S. A
                // P35 is outside the range and gets no cost kind.
                if (const char digit = type[2]; digit >= '1' && digit <= '4') {
                    item.costKind = chain(kKinds[digit - '1']);
                }
            }
            if (isPercent) {
                item.quantity = GetNumberOrWarn(record, 6, kPriceDecimals);
                item.unit = item.quantity.IsSet() ? "%" : "";
            } else {
                item.quantity = GetNumberOrWarn(record, 6, kQuantityDecimals);
                item.unit = record.GetField(8);
            }
            have = NextRecord(record);
        }
        if (have && IsType(record, "P10")) {
            item.unitPrice = GetNumberOrWarn(record, 4, kPriceDecimals);
            have = NextRecord(record);
        }
        if (have && IsType(record, "P25")) {
            m_file.Unget();
            ReadText(1, item.text.shortText, record);
            have = NextRecord(record);
        }
        // Both branches leave the following record put back, so the NextRecord below starts from
        // the same place whether or not there was a long text.
        if (have && IsType(record, "P26")) {
            m_file.Unget();
            ReadText(2, item.text.longText, record);
        } else if (have) {
            m_file.Unget();
        }
        // The items of a skipped position are still read to the end, or their records would be
        // taken for those of the next position.
        if (!skipped && !WriteUB(item)) {
            return false;
        }
        if (!NextRecord(record)) {
            return true;
        }
        const chain& next = record.GetType();
        if (next == "P39") {
            return true;
        }
        // Only P31 to P35 or a P10 may begin a further item. As the item uses that record up, each
        // round moves the file forward.
        if (!(next.View().starts_with("P3") && next.Len() == 3 && next[2] >= '1' && next[2] <= '5') && next != "P10") {
            // The record that follows a breakdown without its end is the next one to read.
            m_file.Unget();
            return true;
        }
    }
}

// A position's base record comes once in a file: a second one would merge two positions into one.
void CQvoImportDriver::NoteRepeated(const CQvoLine& record, bool first) {
    const chain& key = record.GetField(1);
    // The insert stands first so that the OZ is remembered in every case. The message does not
    // stop the reading.
    if (!m_positionKeys.insert(key.Str()).second || !first) {
        AddMessage(VunResChainArgGet(QvoMsg::PositionRepeated, chain(m_file.GetPosition()), key));
    }
}

// The last step for each position read. The OZ is noted in m_lastRead even when the position is
// then left out, and the exchange uses up m_skip so that it does not reach the next position.
bool CQvoImportDriver::WritePositionChecked(ScanImpPosition& position) {
    if (!position.oz.IsEmpty()) {
        m_lastRead = position.oz;
    }
    if (m_removeShortText) {
        RemoveShortText(position.text.shortText, position.text.longText);
    }
    if (std::exchange(m_skip, false)) {
        return true;
    }
    // The innermost entry of m_outsideTotal decides. Alternatives, optional positions without
    // total and texts add to neither sum.
    if (position.total.IsSet() && (m_outsideTotal.empty() || !m_outsideTotal.back())) {
        using Kind = ScanImpPosition::Kind;
        if (position.kind == Kind::None) {
            m_positionsTotal += position.total.GetValue();
        } else if (position.kind == Kind::OptionalWithTotal) {
            m_optionalTotal += position.total.GetValue();
        }
    }
    return WritePosition(position);
}

// Cuts the short text off the start of the long one, where a line break in one may be a blank in
// the other. At the first difference the long text stays as it is. "Wand\nrot\n" against "Wand rot
// malen\n" leaves "malen\n".
void CQvoImportDriver::RemoveShortText(const chain& shortText, chain& longText) {
    const std::string_view s = shortText;
    const std::string_view l = longText;
    if (l.size() < s.size() || s.empty()) {
        return;
    }
    std::size_t i = 0;
    std::size_t j = 0;
    const std::size_t lastS = s.size() - 1;
    const std::size_t lastL = l.size() - 1;
    // The last character of the short text is not compared: ReadText puts a line break there,
    // which the long text need not have at that place.
    while (j < lastS && i < lastL) {
        while (j < s.size() && s[j] == '\n') {
            if (l[i] == ' ' && i != lastL) {
                ++i;
            }
            ++j;
        }
        if (j >= s.size()) {
            break;
        }
        while (l[i] == '\n' && i != lastL) {
            if (s[j] == ' ' && j != lastS) {
                ++j;
            }
            ++i;
        }
        if (l[i] != s[j]) {
            return;
        }
        ++i;
        ++j;
    }
    while (i < lastL && (l[i] == ' ' || l[i] == '\n')) {
        ++i;
    }
    // The view points into longText, so the rest is copied into a new chain before it replaces the
    // old one.
    longText = chain(l.substr(i));
}
