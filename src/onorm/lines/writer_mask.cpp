// The OZ mask that an ÖNORM B file can hold, checked against what ÖNORM B 2062 and B 2063 allow.
#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/writer.h"
#include "onorm/lines/writer_parts.h"

namespace onorm {

// Picks the check for the standard and then makes room for the index. m_maskValid turns true only
// at the end, and the two checks set m_mask only on success, so a refused mask leaves the earlier
// layout in place.
bool COnrmExp::CheckMask() {
    m_maskValid = false;
    chain mask = m_header.ozMask;
    mask.BlanksTrimm();
    if (!(IsB2063() ? CheckMaskB2063(mask) : CheckMaskB2062(mask))) {
        return false;
    }
    const int subGroups = m_mask.ulg1Digits + m_mask.ulg2Digits;
    // Five digits would leave no place for the index, so the position gives one up: "11PPPPP"
    // counts 5 position digits and ends with 4. With at most two subgroup digits the position
    // still keeps at least 2.
    if (subGroups + m_mask.positionDigits >= 5) {
        --m_mask.positionDigits;
    }
    m_maskValid = true;
    return true;
}

// Accepts exactly seven characters: "11", up to two subgroup digits, at least one P, then any
// number of I.
bool COnrmExp::CheckMaskB2062(const chain& mask) {
    MaskLayout layout{.prefix = 4, .groupDigits = 2};
    int at = 2;
    if (mask.Len() != 7 || mask.Left(2) != "11") {
        Report(OnrmMsg::MaskB2062, mask);
        return false;
    }
    // A second '2' widens the first subgroup, a '3' opens a second one: "112PPPI" gives 1 and 0
    // digits, "1122PPI" 2 and 0, "1123PPI" 1 and 1.
    if (mask[2] == '2') {
        layout.ulg1Digits = 1;
        at = 3;
        if (mask[3] == '2') {
            layout.ulg1Digits = 2;
            at = 4;
        } else if (mask[3] == '3') {
            layout.ulg2Digits = 1;
            at = 4;
        }
    }
    const int positionStart = at;
    while (mask[at] == 'P') {
        ++at;
    }
    layout.positionDigits = at - positionStart;
    while (mask[at] == 'I') {
        ++at;
    }
    if (layout.positionDigits == 0 || at != mask.Len()) {
        Report(OnrmMsg::MaskB2062, mask);
        return false;
    }
    m_mask = layout;
    return true;
}

// The length decides how many group digits are expected, and the character after them must not
// continue the last group. `expected` is the digit that a first subgroup would have.
bool COnrmExp::CheckMaskB2063(const chain& mask) {
    const int length = mask.Len();
    MaskLayout layout;
    char expected = '2';
    if (length >= 11 && length <= 12 && mask.Left(6) == "112233" && mask[6] != '3') {
        layout.groupDigits = 6;
        expected = '4';
    } else if (length >= 9 && length <= 10 && mask.Left(4) == "1122" && mask[4] != '2') {
        layout.groupDigits = 4;
        expected = '3';
    } else if (length >= 7 && length <= 8 && mask.Left(2) == "11" && mask[2] != '1') {
        layout.groupDigits = 2;
    } else {
        Report(OnrmMsg::MaskB2063Length, mask);
        return false;
    }
    int at = layout.groupDigits;
    // For "11223PPPP" four group digits are followed by '3', so there is one subgroup digit;
    // "1122" followed by "34" would give one digit to each of two subgroups.
    if (mask[at] == expected) {
        layout.ulg1Digits = 1;
        if (mask[at + 1] == expected) {
            layout.ulg1Digits = 2;
            at += 2;
        } else if (mask[at + 1] == expected + 1) {
            layout.ulg2Digits = 1;
            at += 2;
        } else {
            at += 1;
        }
    }
    if (mask[at] != 'P') {
        // The place is reported counting from 1, while `at` counts from 0.
        Report(OnrmMsg::MaskB2063ExpectedP, mask, at + 1);
        return false;
    }
    const int positionStart = at;
    while (mask[at] == 'P') {
        ++at;
    }
    layout.positionDigits = at - positionStart;
    const int indexStart = at;
    while (mask[at] == 'I') {
        ++at;
    }
    if (at != length) {
        Report(OnrmMsg::MaskB2063Unexpected, mask, at + 1);
        return false;
    }
    // Six places after the group need at least one I: "11PPPPPP" is refused, "11PPPPPI" passes.
    if (length - layout.groupDigits > 5 && at == indexStart) {
        Report(OnrmMsg::MaskB2063NeedsIndex, mask);
        return false;
    }
    layout.prefix = 6 - layout.groupDigits;
    m_mask = layout;
    return true;
}

}  // namespace onorm
