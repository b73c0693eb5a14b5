// The header of an ÖNORM B file: its records, the header texts and the offer prices.
#include <algorithm>
#include <iterator>

#include "onorm/lines/writer.h"
#include "onorm/lines/writer_parts.h"

namespace onorm {

namespace {

// Every "." removed; blank unless 8 characters remain.
std::string NormalDate(std::string_view date) {
    // Only the length is checked, not that the characters are digits: "01.02.2024" becomes
    // "01022024", while "1.2.2024" keeps six characters and gives an empty string.
    std::string digits;
    std::ranges::copy_if(date, std::back_inserter(digits), [](char c) { return c != '.'; });
    return digits.size() == 8 ? digits : std::string();
}

// The digit counts of record B have one column each, so a number from 0 to 9 is kept whole.
char FirstDigit(int number) {
    return std::to_string(number).front();
}

}  // namespace

using writer_parts::kAmountColumns;
using writer_parts::ZeroFilled;

// Works on a copy of the header, so the defaults set below reach every later step through
// m_header. B 2063 gets the records 0 to 3 and the offer prices, the other standard the records A
// and B. False means that the mask was refused or a line could not be written.
bool COnrmExp::Header(const onorm::Header& header) {
    m_header = header;
    if (IsB2063()) {
        // A form other than S, F or U, an unset one included, counts as 'F' in B 2063.
        if (std::string_view("SFU").find(m_header.lvForm) == std::string_view::npos || m_header.lvForm == '\0') {
            m_header.lvForm = 'F';
        }
        if (std::string_view("123AB").find(m_header.priceShares) == std::string_view::npos ||
            m_header.priceShares == '\0') {
            m_header.priceShares = '1';
        }
        m_header.text0 = m_header.text0.Left(kTextWidth);
    }
    // Must follow the default above: in B 2063 an unset code has become '1' by now and so means no
    // price shares.
    m_hasPriceShares = m_header.priceShares != '1';
    // The mask is checked before the first line is written, so a refused one leaves no half header
    // behind. CheckMask also fills m_mask, which record B reads below.
    if (MaskMode() && !CheckMask()) {
        return false;
    }
    if (IsB2063()) {
        return WriteHeaderText('0', TextKind::Header0) && WriteHeaderText('1', TextKind::Header1) &&
               WriteHeaderText('2', TextKind::Header2) && WriteHeaderText('3', TextKind::Header3) && WriteOfferPrices();
    }
    // Form 'F' has no A and B records here; writing nothing is then a success.
    if (m_header.lvForm == 'F') {
        return true;
    }
    LineBuilder a;
    a.Put(13, 'A');
    a.Put(kTextColumns, m_header.textA.Left(kTextWidth));
    a.Put({63, 64}, m_header.idA);
    a.PutRight({65, 66}, ZeroFilled(m_header.numberA, 2));
    a.Put({67, 72}, NormalDate(m_header.dateA));
    LineBuilder b;
    b.Put(13, 'B');
    b.Put(kTextColumns, m_header.textB.Left(kTextWidth));
    b.Put({63, 64}, m_header.idB);
    b.PutRight({65, 66}, ZeroFilled(m_header.numberB, 2));
    b.Put({67, 72}, NormalDate(m_header.dateB));
    if (MaskMode()) {
        b.Put(73, FirstDigit(m_mask.ulg1Digits));
        b.Put(74, FirstDigit(m_mask.ulg2Digits));
        b.Put(75, FirstDigit(m_mask.positionDigits));
        // The index gets what is left of five places: mask "1122PPI" has 2 + 0 + 2 digits, which
        // leaves 1. CheckMask holds the sum at 4 or less, so at least 1 remains.
        b.Put(76, FirstDigit(5 - m_mask.ulg1Digits - m_mask.ulg2Digits - m_mask.positionDigits));
    } else {
        b.Put(73, FirstDigit(m_header.digitsUlg1));
        b.Put(74, FirstDigit(m_header.digitsUlg2));
        b.Put(75, FirstDigit(m_header.digitsPosition));
        b.Put(76, FirstDigit(m_header.digitsIndex));
    }
    b.Put(77, 'G');
    return WriteLine(a) && WriteLine(b);
}

// Writes one header record: the fixed columns depend on the letter, the text comes from the store
// of `kind`. The letter must be '0' to '3', since it is also the index into kFirstLines.
bool COnrmExp::WriteHeaderText(char letter, TextKind kind) {
    static const chain onorm::Header::*const kFirstLines[] = {&Header::text0, &Header::text1, &Header::text2,
                                                              &Header::text3};
    std::vector<StoredLine>& store = Store(kind);
    const chain& firstLine = m_header.*kFirstLines[letter - '0'];
    // Lines already stored take precedence. Only when there are none does the single line from the
    // header stand in for them, so that WriteText finds the text in the same place either way.
    const bool borrowed = store.empty() && !firstLine.IsEmpty();
    if (borrowed) {
        store.push_back(StoredLineOf(firstLine));
    }
    LineBuilder line;
    line.Put(13, letter);
    switch (letter) {
        case '0':
            line.Put({63, 70}, NormalDate(m_header.date0A));
            line.Put({71, 78}, NormalDate(m_header.date0B));
            line.Put(79, m_header.priceShares);
            line.Put(80, m_header.lvForm);
            line.Put({81, 88}, NormalDate(m_header.date0C));
            break;
        case '1': line.Put({63, 70}, NormalDate(m_header.date1)); break;
        case '2':
            line.Put({63, 70}, NormalDate(m_header.date2));
            line.PutRight({71, 80}, m_header.id2.Left(10));
            break;
        default: line.Put({63, 82}, m_header.designation3.Left(20)); break;
    }
    const bool written = WriteText(line, kind);
    // The lent line is taken out again even when writing failed, so the store is as empty as
    // before the call.
    if (borrowed) {
        store.clear();
    }
    return written;
}

bool COnrmExp::WriteOfferPrices() {
    // Without offer prices one default entry is added, so at least one X record is written. The
    // entry stays in m_offerPrices.
    if (m_offerPrices.empty()) {
        m_offerPrices.emplace_back();
    }
    for (const OfferPrice& price : m_offerPrices) {
        LineBuilder line;
        line.Put(13, 'X');
        line.Put(15, price.kind);
        const chain none;
        // The chain stops at the first amount that cannot be put, and the line is written only
        // after all five succeeded. The third value has just columns 51 to 55, not the twelve of
        // kAmountColumns[2].
        if (!PutAmount(line, kAmountColumns[0], price.amount1, none) ||
            !PutAmount(line, kAmountColumns[1], price.amount2, none) ||
            !PutAmount(line, {51, 55}, price.value3, none) ||
            !PutAmount(line, kAmountColumns[3], price.amount4, none) ||
            !PutAmount(line, kAmountColumns[4], price.amount5, none) || !WriteLine(line)) {
            return false;
        }
    }
    LineBuilder z;
    z.Put(13, 'Z');
    return PutAmount(z, {56, 67}, m_header.sumZ, chain()) && WriteLine(z);
}

}  // namespace onorm
