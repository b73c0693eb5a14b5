// The OZ masks that the GAEB 90 driver offers: those of its settings and of the LVs that it has exported.
#pragma once

#include <optional>
#include <vector>

#include "drivers/gaeb/settings_exchange.h"
#include "lvmodel/values/oz_mask.h"

class Gaeb90MaskList {
public:
    // The first entry stands for the mask that is found in the OZs.
    static constexpr int kAutomatic = 0;

    // Settings without a valid mask get the built-in ones.
    void Read(const SettingsExchange& settings);

    // The number of the entry, which may have been there before. Nothing for an invalid mask and when the list is full.
    std::optional<int> AddOzMask(std::string_view text);

    const std::vector<chain>& Entries() const { return m_entries; }
    bool Has(int number) const { return number >= 0 && number < std::ssize(m_entries); }
    // Empty for the automatic one.
    LvOzMask GetMask(int number) const;

private:
    std::vector<chain> m_entries{chain()};
};
