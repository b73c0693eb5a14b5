/*
 * Gathers in one pass the element lists and the count that the import needs up front. The outer
 * walk notes identified elements across the document; at the start it hands over to an inner walk,
 * which also takes the numbered elements, the count and, if asked for, the steps.
 */
#include "import/lv/gaebxml/survey.h"

#include "import/lv/gaebxml/element_walker.h"

namespace gaebxml {
namespace {

void TakeIdentified(GaebNode element, Survey& survey) {
    if (element.HasAttributes() && (element.HasAttribute("ID") || element.HasAttribute("IDRef"))) {
        survey.identified.push_back(element);
    }
}

void TakeBelowStart(const CVunLvGAEBDAXMLIterObj& walker, bool listSteps, Survey& survey) {
    TakeIdentified(walker.Element(), survey);
    const LvElement kind = KindOf(walker.Name());
    if (listSteps && (kind != LvElement::None || walker.Name() == "Itemlist")) {
        survey.steps.push_back(walker.Step());
    }
    if (kind == LvElement::None) {
        return;
    }
    ++survey.elementCount;
    if (HasOz(walker.Name())) {
        survey.numbered.push_back(walker.Element());
    }
}

}  // namespace

Survey SurveyDocument(GaebNode root, GaebNode start, bool listSteps) {
    Survey survey;
    for (CVunLvGAEBDAXMLIterObj walker(root); walker.Next();) {
        TakeIdentified(walker.Element(), survey);
        if (walker.Element() == start) {
            for (CVunLvGAEBDAXMLIterObj below(start); below.Next();) {
                TakeBelowStart(below, listSteps, survey);
            }
            // The inner walk has already covered this content; going in again would list its
            // identified elements twice.
            walker.SkipContent();
        }
    }
    return survey;
}

}  // namespace gaebxml
