// The values of the LV objects as the ÖNORM A2063 library's records take them: texts, amounts, sums and firms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/onormxml/onormxml_exporter.h"

namespace onormxml_export {

inline constexpr std::size_t kOzTextLength = 19;

std::u16string Wide(std::string_view ansi, std::size_t limit = std::u16string::npos);
std::u16string WideOr(std::string_view ansi, std::u16string_view empty, std::size_t limit);
VunOnrmXmlBetrag Amount(const LvNumber& number);
VunOnrmXmlBetrag Amount(double value);
VunOnrmXmlPreis Price(const VunOnrmXmlBetrag& total);
chain JoinedText(const LvText& text);
VunOnrmXmlSumme Sums(const LvSums& sums);

// The texts of the head that their fields cut, each named once with its width, as "Auftraggeber Name (60 Zeichen)".
class HeadCuts {
public:
    std::u16string Cut(std::string_view field, std::string_view ansi, std::size_t limit);
    std::u16string CutOr(std::string_view field, std::string_view ansi, std::u16string_view empty, std::size_t limit);
    // "Auftraggeber Name (60 Zeichen), Vorhaben (60 Zeichen)"; empty where nothing was cut.
    chain Text() const;

private:
    std::vector<chain> m_fields;
};

// `party` names the firm in the cuts, such as "Auftraggeber".
VunOnrmXmlFirma Firm(const LvAddress& address, HeadCuts& cuts, std::string_view party);

}  // namespace onormxml_export
