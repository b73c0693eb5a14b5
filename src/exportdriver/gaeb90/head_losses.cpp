#include "exportdriver/gaeb90/head_losses.h"

#include <algorithm>

#include "base/strings.h"
#include "base/texts/texts.h"
#include "exportdriver/gaeb90/gaeb90_texts.h"
#include "platform/os/trim.h"

namespace {

// In the order of their names.
enum class HeadLoss {
    ProjectName,
    ProjectLines,
    ProjectId,
    ProjectDescription,
    BidComments,
    LvName,
    BoqId,
    SubmissionPlace,
    ContractNo,
    ConstructionDates,
    ClientDetails,
    ClientAccount,
    Bidder,
    BidderDetails,
    BidderClerk,
    Site,
    ChangeOrder,
    ChangeOrders,
    Shares,
    ShareNames,
    CostTypes,
    RemarkShortTexts,
    QtyDeterm,
    Invoice,
    Order,
};

// Records 03 and 04 hold the first name line of a party, and nothing else of it.
bool HasMoreThanName(const LvAddress& address) {
    const chain* fields[] = {&address.Name2,           &address.Name3,   &address.Name4,
                             &address.Strasse,         &address.PLZ,     &address.Ort,
                             &address.LandBezeichnung, &address.Text9,   &address.ILN,
                             &address.Ansprechpartner, &address.Telefon, &address.Fax,
                             &address.Email,           &address.UstId};
    return !address.banks.empty() ||
           std::ranges::any_of(fields, [](const chain* field) { return !IsBlank(field->View()); });
}

bool HasAny(const LvAddress& address) {
    return !IsBlank(address.Name1.View()) || HasMoreThanName(address);
}

// A name that the written text begins with is kept in it: a writer that had no name may have made one of the text.
bool KeptIn(const chain& name, const chain& written) {
    return Trimmed(written.View()).starts_with(Trimmed(name.View()));
}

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

chain Gaeb90UnheldHeadFields(const CVunLvHeader& header, const VunLvGaebHeader& record, bool remarkShortTexts) {
    const int phase = record.dataKind;
    const auto blank = [](const chain& text) { return IsBlank(text.View()); };
    const struct {
        HeadLoss loss;
        bool lost;
    } fields[] = {
        {HeadLoss::ProjectName, !blank(header.projectName) && !KeptIn(header.projectName, record.projectLines.front())},
        {HeadLoss::ProjectLines, HasFurtherLines(header.projectLabel)},
        {HeadLoss::ProjectId, !blank(header.projectId)},
        {HeadLoss::ProjectDescription, !header.projectDescription.IsEmpty()},
        {HeadLoss::BidComments, header.bidCommentsAllowed},
        {HeadLoss::LvName, !blank(header.lvName) && !KeptIn(header.lvName, record.lvLines.front())},
        {HeadLoss::BoqId, !blank(header.boqId)},
        {HeadLoss::SubmissionPlace, !blank(header.submissionPlace)},
        {HeadLoss::ContractNo, !blank(header.contractNo)},
        {HeadLoss::ConstructionDates, !header.constructionStart.IsEmpty() || !header.constructionEnd.IsEmpty()},
        {HeadLoss::ClientDetails, HasMoreThanName(header.client)},
        {HeadLoss::ClientAccount, !blank(header.clientAcctRecNo)},
        // Record 04 belongs to a bid and the phases after it.
        {HeadLoss::Bidder, phase < GaebPhase::kBid && HasAny(header.bidder)},
        {HeadLoss::BidderDetails, phase >= GaebPhase::kBid && HasMoreThanName(header.bidder)},
        {HeadLoss::BidderClerk, !blank(header.bidderClerk)},
        {HeadLoss::Site, HasAny(header.site)},
        {HeadLoss::ChangeOrder, !blank(header.changeOrderNo) || header.changeOrderStatus != LvChangeOrderStatus::None},
        {HeadLoss::ChangeOrders, !header.changeOrders.empty()},
        // Record 06 belongs to a tender and the phases after it.
        {HeadLoss::Shares, phase < GaebPhase::kCallForBids && (header.upShareCount > 0 || !blank(header.timeUnit) ||
                                                               !IsBlank(header.upShareNames.View()))},
        {HeadLoss::ShareNames, phase >= GaebPhase::kCallForBids && HasShareNamesBeyondFour(header)},
        {HeadLoss::CostTypes, !header.costTypes.empty()},
        {HeadLoss::RemarkShortTexts, remarkShortTexts},
        {HeadLoss::QtyDeterm, static_cast<bool>(header.qtyDeterm)},
        {HeadLoss::Invoice, static_cast<bool>(header.invoice)},
        {HeadLoss::Order, static_cast<bool>(header.order)},
    };
    const std::vector<chain> names = VunResStringListGet(Gaeb90ExportMsg::HeadFieldNames);
    chain list;
    for (const auto& [loss, lost] : fields) {
        if (const auto index = static_cast<std::size_t>(loss); lost && index < names.size()) {
            list << (list.IsEmpty() ? "" : ", ") << names[index];
        }
    }
    return list;
}
