// The values and small blocks that occur all over a GAEB 2000 document. What is empty or unset is not written. A
// `Block` is a GaebNode of the tree or a ComposedBlock.
#pragma once

#include <string_view>

#include "exportdriver/gaeb2000/composed_block.h"
#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/values/address.h"
#include "lvmodel/values/sums.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

constexpr std::size_t kUncut = std::string_view::npos;
constexpr std::size_t kUnitWidth = 4;

// The text is cut to `width` characters.
template <class Block>
void AddText(Block block, std::string_view key, std::string_view text, std::size_t width = kUncut);
// For a value that the standard demands: "k.A." stands in for an empty one.
template <class Block>
void AddRequiredText(Block block, std::string_view key, std::string_view text, std::size_t width = kUncut);
template <class Block>
void AddFlag(Block block, std::string_view key, bool isSet);
void AddDate(GaebNode block, std::string_view key, const LvDateTime& date, std::string_view timeKey = {});

// In whole cents.
template <class Block>
void AddAmount(Block block, std::string_view key, LvNumber amount);
// Both have more than their usual decimals where the value needs them. Unit prices are written like quantities.
template <class Block>
void AddQuantity(Block block, std::string_view key, LvNumber quantity);
template <class Block>
void AddPercent(Block block, std::string_view key, LvNumber percent);

// As AddText and AddRequiredText, for a text of the head: a cut is noted in the context with the block and the key,
// and for a line of an address with the block that holds the address.
void AddHeadText(const WriteContext& context, GaebNode block, std::string_view key, std::string_view text,
                 std::size_t width, bool required = false);

// As AddHeadText, for a text of the order item `oz`: a cut is noted with the item.
void AddItemText(const WriteContext& context, GaebNode block, std::string_view key, std::string_view text,
                 std::size_t width, std::string_view oz, bool required = false);

void AddCurrency(const WriteContext& context, GaebNode block, std::string_view currency, std::string_view label);
// With a context, a cut is noted there: for the head, or, with `itemOz`, for that order item.
void AddAddress(GaebNode block, const LvAddress& address, const WriteContext* context = nullptr,
                std::string_view itemOz = {});
template <class Block>
void AddChangeOrder(Block block, const chain& number, LvChangeOrderStatus status);
void AddSums(GaebNode block, const LvSums& sums, bool withVat);
template <class Block>
void AddCatalogAssigns(const WriteContext& context, Block block, const LvCatalogAssigns& assigns);
template <class Block>
void AddUserAttributes(Block block, const LvUserAttributes& attributes);

}  // namespace gaeb2000_export
