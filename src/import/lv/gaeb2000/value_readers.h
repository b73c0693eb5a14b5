// The values and small blocks that many GAEB 2000 elements have. Each takes the block that holds them.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "lvmodel/objects/header.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000 {

// Unset when the value is absent, empty or no number.
LvNumber ReadNumber(GaebNode value);
LvNumber ReadNumber(GaebNode block, std::string_view key);
bool IsYes(GaebNode value);
bool IsYes(GaebNode block, std::string_view key);
// The first character, in upper case.
char ReadLetter(GaebNode value);
char ReadLetter(GaebNode block, std::string_view key);
// 0 when the value is absent.
int ReadInt(GaebNode value);
LvChangeOrderStatus ParseStatus(GaebNode value);

// What `code` stands for; the type's zero or empty value for any other code.
template <class Meaning>
Meaning Decode(std::string_view code, std::initializer_list<std::pair<std::string_view, Meaning>> meanings) {
    for (const auto& [known, meaning] : meanings) {
        if (code == known) {
            return meaning;
        }
    }
    return {};
}

// DD.MM.YYYY, MM.YYYY or YYYY, and hh:mm.
LvDateTime ReadDate(GaebNode block, std::string_view dateKey, std::string_view timeKey = {});
// The first day of the month in which a standard or a catalogue came out.
LvDateTime ReadVersionDate(GaebNode block, std::string_view monthKey);

void ReadAddress(GaebNode block, LvAddress& address);
// Takes nothing from a block that names no currency.
void ReadCurrency(GaebNode block, CVunLvHeader& header);
LvSums ReadSums(GaebNode block);
void ReadKatZuord(GaebNode block, LvCatalogAssigns& assigns);
void ReadKatZuord(GaebNodeRange assigns, LvCatalogAssigns& into);

// Appends the values that programs add for themselves, which are named `_Maker_Name` or `_Name`.
void ReadUserAttributes(GaebNode block, LvUserAttributes& attributes);

}  // namespace gaeb2000
