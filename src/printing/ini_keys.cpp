/*
 * Converts typed settings to text and back. Reading and writing both build the name with KeyName,
 * so they meet the same entry.
 */
#include "printing/ini_keys.h"

#include <fmt/format.h>

#include "base/number_text.h"

template <class Type>
std::string CVunIniKeyValue<Type>::KeyName() const {
    if (m_digits == 0 || m_number < 0) {
        return m_key;
    }
    // The digits are a minimum width: with 2, number 123 gives "Key123".
    return fmt::format("{}{:0{}}", m_key, m_number, m_digits);
}

template <class Type>
bool CVunIniKeyValue<Type>::Put(std::string_view value) {
    return m_ini.Put(m_section, KeyName(), value);
}

template <class Type>
Type CVunIniKeyValue<Type>::Read() const requires(!std::is_same_v<Type, std::string_view>) {
    // The default travels as text, so stored and default values take the same conversion.
    const int value = VunStrToInt(Get(std::to_string(static_cast<int>(m_default))));
    if constexpr (std::is_same_v<Type, bool>) {
        return value != 0;
    } else {
        return value;
    }
}

template <class Type>
bool CVunIniKeyValue<Type>::Write(const Type& value) {
    if constexpr (std::is_same_v<Type, std::string_view>) {
        return Put(value);
    } else {
        return Put(std::to_string(static_cast<int>(value)));
    }
}

// The member bodies are visible only here, so a further type needs its own instantiation.
template class CVunIniKeyValue<int>;
template class CVunIniKeyValue<bool>;
template class CVunIniKeyValue<std::string_view>;
