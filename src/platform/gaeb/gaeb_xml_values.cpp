/*
 * Small readers over one element: conversions are left to the node itself, and only the child
 * lookup walks the children, by local name.
 */
#include "platform/gaeb/gaeb_xml_values.h"

#include "platform/os/code_page.h"

chain GaebXmlNodeText(GaebNode element) {
    return element.Text();
}

int GaebXmlNodeInt(GaebNode element) {
    return element.Int();
}

bool GaebXmlNodeIsYes(GaebNode element) {
    return EqualsNoCase(element.Utf8Text(), "yes");
}

chain GaebXmlNamedChildValue(GaebNode element, std::string_view name, std::string_view prefix) {
    for (const GaebNode child : element.Children()) {
        // An empty prefix matches any prefix; the first match ends the walk, even when its text is
        // empty.
        if (child.LocalName() == name && (prefix.empty() || child.Prefix() == prefix)) {
            return child.Text();
        }
    }
    return {};
}

GaebNode GaebXmlVendorChild(GaebNode element, std::string_view prefix, std::string_view name) {
    return element.Child(std::string(prefix).append(":").append(name));
}
