// The messages of an export or import context, taken by the caller one at a time, oldest first.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "onorm/a2063/onorm_xml.h"

namespace onorm_xml {

inline constexpr std::u16string_view kNamespacePrefix = u"http://www.oenorm.at/schema/A2063/";
inline constexpr std::u16string_view kNamespace2009 = u"http://www.oenorm.at/schema/A2063/2009-06-01";
inline constexpr std::u16string_view kNamespace2015 = u"http://www.oenorm.at/schema/A2063/2015-07-15";

class ErrorList {
public:
    struct Item {
        std::uint16_t code = 0;
        std::u16string text;
        std::u16string oz;       // the current OZ when the message was made
        std::u16string element;  // the element it concerns; empty for none
        int line = 0;
        int column = 0;
    };

    void Add(Item item) { m_items.push_back(std::move(item)); }
    void Clear() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }
    // The import puts a blank before the OZ, the export none.
    bool Take(VunOnrmXmlError& error, bool blankBeforeOz);

private:
    std::deque<Item> m_items;
};

// The texts of the program's messages are written in UTF-8.
std::u16string U16(std::string_view utf8);
// White space of the XML sense.
inline bool IsXmlSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
std::u16string_view TrimXmlSpace(std::u16string_view text);
std::u16string_view TrimTrailingXmlSpace(std::u16string_view text);
std::u16string Cut(std::u16string_view text, std::size_t limit);

}  // namespace onorm_xml
