// Reduces LV objects to the records that scanned lines can hold.
#pragma once

#include <string_view>

#include "import/scan/writer/records.h"
#include "lvmodel/objects/objects.h"

ScanImpHeader HeaderRecord(const CVunLvHeader& header);
ScanImpGroup GroupRecord(const CVunLvGruppe& group, std::string_view oenormOz);
ScanImpPosition PositionRecord(const CVunLvPosition& position, std::string_view oenormOz);
ScanImpPosition SurchargeRecord(const CVunLvZuschlagsPosition& position, std::string_view oenormOz);
ScanImpUB UBRecord(const CVunLvUB& subDescription);
ScanImpAusfBeschreibung AusfBeschreibungRecord(const CVunLvAusfBeschreibung& description);
// Text completions stand in the texts in their tagged form.
ScanImpTextBlock FillTextBlock(const LvDescription& description);

// Both are empty for the empty date.
chain ShownDate(const LvDateTime& date);
chain ShownDateAndTime(const LvDateTime& date);
