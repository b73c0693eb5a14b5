/*
 * Fills the LV header from m_head, which must hold the file's header data before ReadHeader is
 * called. Small helpers copy the parties and the money fields, while remarks and private lines are
 * fetched from m_reader. ReadHeader also sets m_mask anew and empties m_losNumber, and both
 * outlast the call.
 */
#include "base/strings.h"
#include "import/lv/gaeb90/driver.h"
#include "import/lv/gaeb90/values.h"
#include "lvmodel/driver/import_slots.h"
#include "platform/os/code_page.h"

namespace {

using namespace gaeb90;

std::string_view FormatName(int slot) {
    switch (slot) {
        case LvImportSlot::kGaeb90: return "GAEB90";
        case LvImportSlot::kWyx: return "GAEB90 für WYX"_ansi;
        case LvImportSlot::kOstrelSoftware: return "GAEB90 für OSTREL-SOFTWARE"_ansi;
        default: return {};
    }
}

chain JoinLines(std::span<const chain> lines) {
    chain text;
    // The separator is empty for the first line and a line break from then on. Lines A and B give
    // A, a break and B, with no break at the end.
    std::string_view separator;
    for (const chain& line : lines) {
        text << std::exchange(separator, "\n") << line;
    }
    return text;
}

void ReadParties(const VunLvGaebHeader& head, CVunLvHeader& header) {
    header.client.Name1 = head.client;
    header.clientAwardNo = head.clientAwardNumber;
    header.clientDpNo = head.clientDpNumber;
    header.bidder.Name1 = head.bidder;
    header.bidderAwardNo = head.bidderAwardNumber;
    header.bidderDpNo = head.bidderDpNumber;
    header.bidderNo = head.bidderNumber;
}

void ReadMoney(const VunLvGaebHeader& head, CVunLvHeader& header) {
    header.currency = head.currency;
    header.currencyLabel = head.currencyName;
    header.upShareCount = head.shareCount;
    header.timeUnit = head.timeUnit;
    header.upShareNames = JoinLines(head.shareNames);

    // The end record, unlike a group's, gives a discount as a negative amount.
    VunLvGaebSums sums = head.sums;
    // MakeSums subtracts the amount, so the sign is turned first, on a copy. A total of 1000 with
    // -50 in the end record gives 950 after the discount if there is no factor.
    sums.discountAmount = -sums.discountAmount;
    header.sums = MakeSums(sums);
    header.endRecordPercent = UnlessZero(head.cashDiscountPercent);
    header.endRecordCode = head.cashDiscountDays;
}

}  // namespace

bool CVunLvGAEB90ImpDriver::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    header.source.driver = GetIndex();
    header.source.format = FormatName(GetIndex());
    // Only the year is known, so the date is 1 January. MakeDate looks at two digits of the year:
    // 90 gives 01.01.90 and thus 1990.
    header.source.versionDate = MakeDate("01.01." + chain(m_head.versionYear));
    header.dp = m_head.dataKind;
    // Any text kind other than K counts as a file with both texts.
    header.textVersion = m_head.textKind == 'K' ? LvTextVersion::ShortOnly : LvTextVersion::ShortAndLong;

    m_mask = MakeOzMask();
    m_losNumber.Empty();
    header.ozMask = m_mask;

    header.projectLabel = JoinLines(m_head.projectLines);
    // Only the first line becomes the label. The test is needed because front() must not be called
    // on an empty list.
    if (!m_head.lvLines.empty()) {
        header.lvLabel = m_head.lvLines.front();
    }
    header.lvDate = MakeDate(m_head.lvDate);
    header.openingDate = MakeDate(m_head.openingDate, m_head.openingTime);
    header.awardPeriodEnd = MakeDate(m_head.awardDeadline);
    ReadParties(m_head, header);
    ReadMoney(m_head, header);

    // Both calls append to one list, so remarks from before the LV stand ahead of those from after
    // it.
    ReadVertragReg(header.preliminaryRemarks, VunLvGaebBlock::BeforeLv);
    ReadVertragReg(header.preliminaryRemarks, VunLvGaebBlock::AfterLv);
    ReadZA(VunLvGaebImpGetPrivateZA(*m_reader), header.userAttributes);
    return true;
}

LvOzMask CVunLvGAEB90ImpDriver::MakeOzMask() const {
    LvOzMask mask = LvOzMask::FromMaskText(m_head.mask);
    // Levels count from 1, the labels from 0. The names must be set before the Los is inserted:
    // afterwards the first group level is level 2, and each label would land one level too high.
    for (int level = 1; level <= mask.GetGroupLevelCount(); ++level) {
        mask.SetLevelName(level, m_head.levelLabels[level - 1]);
    }
    if (m_head.hasLose) {
        mask.InsertLevel(1, kLosWidth, "Los", true, true);
    }
    return mask;
}

void CVunLvGAEB90ImpDriver::ReadVertragReg(std::vector<LvText>& remarks, VunLvGaebBlock block) {
    for (const VunLvGaebParagraph& paragraph : VunLvGaebImpGetVertragRegEx(*m_reader, block)) {
        chain text = JoinLines(paragraph);
        // An empty paragraph leaves no entry in the remarks.
        if (!text.IsEmpty()) {
            LvText& remark = remarks.emplace_back();
            remark.SetPlainAscii(std::move(text), LvTextPart::Long);
            ConvertText(remark, LvTextContext::AddText);
        }
    }
}
