// The marks that a document gets when it is saved. Private to this component.
#pragma once

#include <string_view>

#include "platform/gaeb/gaeb_document.h"

namespace gaeb {

constexpr std::string_view kWriterMark = "VUN GAEB-Modul";

void StampXml(GaebNode root, GaebXmlVersion version);
void StampGaeb2000(GaebNode root);

}  // namespace gaeb
