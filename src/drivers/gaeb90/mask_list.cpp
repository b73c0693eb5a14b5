/*
 * Keeps a numbered list of OZ masks, filled from the settings, from built-in masks or from an LV.
 * An entry's index is its public number; entries are only appended between two calls of Read, so
 * numbers stay valid until then. Entry 0 always exists and stands for the automatic mask.
 */
#include "drivers/gaeb90/mask_list.h"

#include <algorithm>

#include "base/gaeb90/oz_mask.h"
#include "base/texts/texts.h"
#include "drivers/gaeb90/driver_texts.h"

namespace {

// Counts the automatic entry too, so there is room for 29 masks.
constexpr std::size_t kMostEntries = 30;
constexpr std::size_t kLongestEntry = 19;

// Without blanks around it and in upper case; empty when it is no mask.
chain Normalised(chain mask) {
    return VunCheckGaebOzMaske(mask, {.longMode = true, .allowLongIndex = true}) ? mask : chain();
}

}  // namespace

void Gaeb90MaskList::Read(const SettingsExchange& settings) {
    const std::vector<chain> keys = VunResStringListGet(Gaeb90DriverMsg::MaskKeys);
    const std::vector<chain> builtIn = VunResStringListGet(Gaeb90DriverMsg::BuiltInMasks);
    m_entries = {builtIn.empty() ? chain() : builtIn.front()};
    for (const chain& key : keys) {
        chain mask;
        settings.Text(key, mask, "");
        AddOzMask(mask);
    }
    if (m_entries.size() > 1) {
        return;
    }
    for (std::size_t i = 1; i < builtIn.size(); ++i) {
        AddOzMask(builtIn[i]);
    }
    // Saves the built-in masks as a starting set: key 1 gets entry 1, and keys beyond the end of
    // the list get an empty text.
    for (int number = 1; const chain& key : keys) {
        settings.Put(key, Has(number) ? m_entries[number] : chain());
        ++number;
    }
}

std::optional<int> Gaeb90MaskList::AddOzMask(std::string_view text) {
    const chain mask = text.substr(0, kLongestEntry);
    if (Normalised(mask).IsEmpty()) {
        return std::nullopt;
    }
    // The search skips entry 0, which is a label and no mask. If nothing is found, the result
    // equals the size of the list, which is just the index that push_back fills: with three
    // entries it is 3.
    const auto number = static_cast<int>(std::find(m_entries.begin() + 1, m_entries.end(), mask) - m_entries.begin());
    if (!Has(number)) {
        if (m_entries.size() == kMostEntries) {
            return std::nullopt;
        }
        m_entries.push_back(mask);
    }
    return number;
}

LvOzMask Gaeb90MaskList::GetMask(int number) const {
    // Entries are kept as they came in, so the mask is normalised here, at its use.
    return number != kAutomatic && Has(number) ? LvOzMask::FromMaskText(Normalised(m_entries[number])) : LvOzMask();
}
