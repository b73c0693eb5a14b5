#include "drivers/gaeb/settings_exchange.h"

#include <algorithm>

#include "base/files/profile.h"

void SettingsExchange::Number(std::string_view key, int& value, int initial) const {
    if (IsReading()) {
        value = std::max(VunProfileGetInt(m_section, key, initial, m_profile), 0);
    } else {
        Put(key, chain(value));
    }
}

void SettingsExchange::Flag(std::string_view key, bool& value, bool initial) const {
    if (IsReading()) {
        value = VunProfileGetInt(m_section, key, initial ? 1 : 0, m_profile) != 0;
    } else {
        Put(key, value ? "1" : "0");
    }
}

void SettingsExchange::Text(std::string_view key, chain& value, std::string_view initial, int maxLength) const {
    if (IsReading()) {
        value = VunProfileGetString(m_section, key, initial, m_profile).Left(maxLength);
    } else {
        Put(key, value);
    }
}

void SettingsExchange::Put(std::string_view key, std::string_view value) const {
    VunProfilePutString(m_section, key, value, m_profile);
}

void SettingsExchange::Remove(std::string_view key) const {
    VunProfileDeleteKey(m_section, key, m_profile);
}
