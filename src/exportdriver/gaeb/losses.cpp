/*
 * Turns the kinds of loss gathered during an export into one note, named in enum order because the
 * set is sorted, and decides when rounding counts as a loss.
 */
#include "exportdriver/gaeb/losses.h"

#include "base/number_text.h"
#include "base/texts/texts.h"
#include "exportdriver/gaeb/export_texts.h"

void Losses::AddIfRounded(LvNumber number, int decimals) {
    // Beyond these, a difference is only the noise of binary fractions.
    constexpr int kSignificantDecimals = 6;
    // 12.345 written with 2 decimals differs from its value at 6 and is noted; 12.34 is not.
    AddIf(VunRound(number.GetValue(), decimals) != VunRound(number.GetValue(), kSignificantDecimals), Loss::Decimals);
}

void Losses::Report(CVunLvDriver& driver, std::string_view phase) const {
    if (m_losses.empty()) {
        return;
    }
    const std::vector<chain> names = VunResStringListGet(GaebExportMsg::LossNames);
    chain list;
    for (const Loss loss : m_losses) {
        if (const auto index = static_cast<std::size_t>(loss); index < names.size()) {
            list << (list.IsEmpty() ? "" : ", ") << names[index];
        }
    }
    driver.AddNote(VunResChainArgGet(GaebExportMsg::NotWritten, phase, list));
}
