// The values of the LV objects as the ÖNORM A2063 library's records take them: texts, amounts, sums and firms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
VunOnrmXmlFirma Firm(const LvAddress& address);

}  // namespace onormxml_export
