#include "import/lv/gaebxml/read_context.h"

#include "import/lv/gaebxml/element_walker.h"
#include "import/lv/gaebxml/texts.h"

namespace gaebxml {

void ReadContext::BuildIdMaps(GaebNode root) {
    for (CVunLvGAEBDAXMLIterObj walker(root); walker.Next();) {
        const GaebNode element = walker.Element();
        const chain id = element.Attribute("ID");
        if (id.IsEmpty()) {
            continue;
        }
        if (element.Is("PerfDescr") && !m_perfDescrs.try_emplace(id, element).second) {
            AddError(GaebXmlImportMsg::PerfDescrIdRepeated, id, element.Text("PerfNo"));
        } else if (HasOz(element) && !m_numberedElements.try_emplace(id, element).second) {
            AddError(GaebXmlImportMsg::OzIdRepeated, id, OzOfNode(element, mask).formatted);
        }
    }
}

LvOzValue ReadContext::OzOfId(const chain& id) const {
    const auto found = m_numberedElements.find(id);
    return found == m_numberedElements.end() ? LvOzValue() : OzOfNode(found->second, mask);
}

chain ReadContext::PerfNoOfId(const chain& id) const {
    const auto found = m_perfDescrs.find(id);
    return found == m_perfDescrs.end() ? chain() : found->second.Text("PerfNo");
}

}  // namespace gaebxml
