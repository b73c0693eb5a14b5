// Between the GAEB document tree and the LV model: values, loading and messages.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/number.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/gaeb_xml_values.h"

class CVunLvDriver;

namespace LvGaebMsg {
constexpr TextId CannotLoad{9680};  // path, reason
}  // namespace LvGaebMsg

// Unset for an absent or empty element. What is no number stays unset too, since a part of it would be a wrong price,
// and the document's check reports it.
LvNumber GaebXmlNodeNumber(GaebNode element);

// YYYY-MM-DD, YYYY-MM or YYYY, and hh:mm:ss. An invalid date is the empty date, and the document's check reports it.
LvDateTime GaebXmlNodeDateTime(GaebNode date, GaebNode time = {});

// The moment that was read from the two elements; when it is none, the one at fault is noted for the check.
LvDateTime CheckedGaebDate(const LvDateValue& value, GaebNode date, GaebNode time);

// False, after a message with the reason, when the file cannot be read.
bool LoadGaebDocument(GaebDocument& document, const std::filesystem::path& path);

// Appends the document's messages to the driver's.
void CopyKitMessages(CVunLvDriver& driver, const GaebDocument& document);

// The element names of one GAEB format's LV: the LV, its info block and its two kinds of position.
struct GaebLvElementNames {
    std::string_view lv;
    std::string_view info;
    std::string_view item;
    std::string_view markupItem;
};

// A file holds one LV; another program may write more, of which only the first is read. The others, in the data
// blocks from `data` on, each by its name and its number of positions; empty when there are none.
chain ListFurtherLvs(GaebNode data, const GaebLvElementNames& names);
