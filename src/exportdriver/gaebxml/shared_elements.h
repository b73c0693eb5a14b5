// The compound elements that award, order, invoice and quantity determination have in common.
#pragma once

#include <functional>

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

constexpr std::string_view kLotLabel = "Los";

// Only the LV and its lots state their VAT.
enum class TotalsExtent { Net, WithVat };

// With a context, which notes the texts that were cut.
// With a context, a cut is noted there: for the head, or, with `itemOz`, for that order item.
void WriteAddress(GaebNode element, const LvAddress& address, const ExportContext* context = nullptr,
                  std::string_view itemOz = {});
void WriteTotals(const ExportContext& context, GaebNode parent, const LvSums& sums, TotalsExtent extent);
// Adds an element with a text cut to a length, as AddCut does; one of the context's may note the cut as well.
using CutWriter =
    std::function<GaebNode(GaebNode parent, std::string_view name, std::string_view text, std::size_t length)>;
void WriteCtlgAssigns(GaebNode parent, const LvCatalogAssigns& assigns, std::string_view name = "CtlgAssign",
                      const CutWriter& addCut = {});
// For a text of the head: a cut is noted with the element's name after `holder`, as ExportContext::AddCut notes it.
CutWriter HeadCuts(const ExportContext& context, std::string_view holder);
void WriteCatalogs(GaebNode parent, const std::map<chain, LvInfoEntry>& catalogs, const CutWriter& addCut);
void WriteCashDiscount(const ExportContext& context, GaebNode element, const LvPaymentTerm& term);
// One element of that name for each level of the mask.
void WriteBreakdown(GaebNode parent, std::string_view name, const LvOzMask& mask);

std::string_view COStatusText(LvChangeOrderStatus status);
// The largest change-order number that the schema holds.
constexpr int kLastChangeOrderNo = 999;
// `CONo`, unless the number is below 1 or above the schema's 999; true when it was written.
bool WriteChangeOrderNo(GaebNode parent, const chain& number);
// Whether a number that is not empty would not come out as it stands: no number, text after it, or out of range.
bool LosesChangeOrderNo(const chain& number);
// The same with `COStatus`.
void WriteChangeOrder(GaebNode parent, const chain& number, LvChangeOrderStatus status);

}  // namespace gaebxml
