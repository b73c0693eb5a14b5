// The values and small blocks that occur all over a GAEB 2000 document. What is empty or unset is not written.
#pragma once

#include <string_view>

#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/values/address.h"
#include "lvmodel/values/sums.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

constexpr std::size_t kUncut = std::string_view::npos;
constexpr std::size_t kUnitWidth = 4;

// The text is cut to `width` characters.
void AddText(GaebNode block, std::string_view key, std::string_view text, std::size_t width = kUncut);
// For a value that the standard demands: "k.A." stands in for an empty one.
void AddRequiredText(GaebNode block, std::string_view key, std::string_view text, std::size_t width = kUncut);
void AddFlag(GaebNode block, std::string_view key, bool isSet);
void AddDate(GaebNode block, std::string_view key, const LvDateTime& date, std::string_view timeKey = {});

// In whole cents.
void AddAmount(GaebNode block, std::string_view key, LvNumber amount);
// Both have more than their usual decimals where the value needs them. Unit prices are written like quantities.
void AddQuantity(GaebNode block, std::string_view key, LvNumber quantity);
void AddPercent(GaebNode block, std::string_view key, LvNumber percent);

void AddCurrency(GaebNode block, std::string_view currency, std::string_view label);
void AddAddress(GaebNode block, const LvAddress& address);
void AddChangeOrder(GaebNode block, const chain& number, LvChangeOrderStatus status);
void AddSums(GaebNode block, const LvSums& sums, bool withVat);
void AddCatalogAssigns(const WriteContext& context, GaebNode block, const LvCatalogAssigns& assigns);
void AddUserAttributes(GaebNode block, const LvUserAttributes& attributes);

}  // namespace gaeb2000_export
