#include "exportdriver/gaeb90/head_losses.h"

#include <algorithm>

#include "base/strings.h"
#include "platform/os/trim.h"

namespace {

// Lines after the first; the file has a place for them, but the head is written with one project line.
bool HasFurtherLines(const chain& text) {
    const std::size_t end = text.View().find_first_of("\r\n");
    return end != std::string_view::npos && !IsBlank(text.View().substr(end));
}

// Record 06 holds four of them; the share names are the lines of one text.
bool HasShareNamesBeyondFour(const CVunLvHeader& header) {
    const std::vector<std::string_view> names = Split(header.upShareNames, '\n');
    return header.upShareCount > kVunLvGaebShares && std::ssize(names) > kVunLvGaebShares &&
           std::any_of(names.begin() + kVunLvGaebShares, names.end(),
                       [](std::string_view name) { return !IsBlank(name); });
}

}  // namespace

GaebHeadLosses Gaeb90HeadLosses(const CVunLvHeader& header, const VunLvGaebHeader& record, bool remarkShortTexts) {
    using enum GaebHeadField;
    const int phase = record.dataKind;
    const auto given = [](const chain& text) { return !IsBlank(text.View()); };
    GaebHeadLosses losses;
    losses.Note(ProjectName, given(header.projectName) && !IsKeptIn(header.projectName, record.projectLines.front()));
    losses.Note(ProjectLines, HasFurtherLines(header.projectLabel));
    losses.Note(ProjectId, given(header.projectId));
    losses.Note(ProjectDescription, !header.projectDescription.IsEmpty());
    losses.Note(BidComments, header.bidCommentsAllowed);
    losses.Note(LvName, given(header.lvName) && !IsKeptIn(header.lvName, record.lvLines.front()));
    losses.Note(BoqId, given(header.boqId));
    losses.Note(SubmissionPlace, given(header.submissionPlace));
    losses.Note(ContractNo, given(header.contractNo));
    losses.Note(ConstructionDates, !header.constructionStart.IsEmpty() || !header.constructionEnd.IsEmpty());
    // Records 03 and 04 hold the first name line of a party; record 04 belongs to a bid and the phases after it.
    losses.Note(ClientDetails, HasMoreThanName(header.client));
    losses.Note(ClientAccount, given(header.clientAcctRecNo));
    losses.Note(Bidder, phase < GaebPhase::kBid && HasAny(header.bidder));
    losses.Note(BidderDetails, phase >= GaebPhase::kBid && HasMoreThanName(header.bidder));
    losses.Note(BidderClerk, given(header.bidderClerk));
    losses.Note(Site, HasAny(header.site));
    losses.Note(ChangeOrder, given(header.changeOrderNo) || header.changeOrderStatus != LvChangeOrderStatus::None);
    losses.Note(ChangeOrders, !header.changeOrders.empty());
    // Record 06 belongs to a call for bids and the phases after it.
    losses.Note(Shares, phase < GaebPhase::kCallForBids && (header.upShareCount > 0 || given(header.timeUnit) ||
                                                            !IsBlank(header.upShareNames.View())));
    losses.Note(ShareNames, phase >= GaebPhase::kCallForBids && HasShareNamesBeyondFour(header));
    losses.Note(CostTypes, !header.costTypes.empty());
    losses.Note(RemarkShortTexts, remarkShortTexts);
    losses.Note(QtyDeterm, static_cast<bool>(header.qtyDeterm));
    losses.Note(Invoice, static_cast<bool>(header.invoice));
    losses.Note(Order, static_cast<bool>(header.order));
    return losses;
}
