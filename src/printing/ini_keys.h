// Settings keys that are declared once and read and written with their type, in the options of a print template.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "base/chain.h"

// Where the keys are read and written: for templates the options file of the work site.
class CVunIniAbstract {
public:
    virtual ~CVunIniAbstract() = default;
    // A value that begins or ends with a blank, or begins with a quote, is written in double quotes, so that it reads
    // back as it was.
    virtual bool Put(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual chain Get(std::string_view section, std::string_view key, std::string_view defaultValue) const = 0;
    virtual bool Delete(std::string_view section, std::string_view key) = 0;
};

// A key with a default of its type: int, bool or std::string_view. With digits above 0 the key carries a number.
template <class Type>
struct CVunIniKey {
    std::string_view section;
    std::string_view key;
    int digits = 0;
    std::string_view description;
    Type defaultValue{};
};

// A key bound to an access; the number is -1 for a key without one.
template <class Type>
class CVunIniKeyValue {
public:
    CVunIniKeyValue(const CVunIniKey<Type>& key, CVunIniAbstract& ini, int number = -1)
        : m_ini(ini),
          m_section(key.section),
          m_key(key.key),
          m_digits(key.digits),
          m_number(number),
          m_default(key.defaultValue) {}

    // "Key07" for digits 2 and number 7.
    std::string KeyName() const;
    chain Get(std::string_view defaultValue) const { return m_ini.Get(m_section, KeyName(), defaultValue); }
    bool Put(std::string_view value);

    // The value, or the key's default.
    Type Read() const requires(!std::is_same_v<Type, std::string_view>);
    chain ReadText() const requires std::is_same_v<Type, std::string_view> { return Get(m_default); }
    bool Write(const Type& value);

private:
    CVunIniAbstract& m_ini;
    std::string m_section;
    std::string m_key;
    int m_digits;
    int m_number;
    Type m_default;
};

extern template class CVunIniKeyValue<int>;
extern template class CVunIniKeyValue<bool>;
extern template class CVunIniKeyValue<std::string_view>;
