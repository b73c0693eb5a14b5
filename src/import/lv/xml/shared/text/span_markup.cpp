/*
 * Wraps a text in span elements, escaping markup characters and turning each line feed into a
 * break between two spans.
 */
#include "import/lv/xml/shared/text/span_markup.h"

std::u16string VunLvTextToSpanMarkup(std::u16string_view text) {
    std::u16string markup = u"<span>";
    // 13 is 6 characters for the opening tag plus 7 for the closing one.
    markup.reserve(text.size() + 13);
    for (const char16_t c : text) {
        switch (c) {
            case u'\n': markup += u"</span><br/><span>"; break;
            case u'"': markup += u"&quot;"; break;
            case u'&': markup += u"&amp;"; break;
            case u'\'': markup += u"&#x27;"; break;
            case u'<': markup += u"&lt;"; break;
            case u'>': markup += u"&gt;"; break;
            default: markup += c;
        }
    }
    return markup += u"</span>";
}
