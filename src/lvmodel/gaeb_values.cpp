/*
 * Reads numbers and dates from GAEB nodes, loads a document and passes on what it reports. Both
 * date functions end in CheckedGaebDate, which notes an invalid date at the node at fault, so
 * CopyKitMessages has to run after the values are read if it is to pick up what that adds to the
 * document's messages.
 */
#include "lvmodel/gaeb_values.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/driver/import_texts.h"

namespace {

const TextTable kTexts(BaseTexts(), {{LvGaebMsg::CannotLoad, "Fehler beim Lesen der Datei \"%s\":\n%s"}});

chain TrimmedText(GaebNode element) {
    return Trimmed(element.Text(), " \t\r\n");
}

}  // namespace

LvNumber GaebXmlNodeNumber(GaebNode element) {
    const auto number = element.Number();
    return number ? LvNumber(*number) : LvNumber();
}

LvDateTime GaebXmlNodeDateTime(GaebNode date, GaebNode time) {
    chain day = TrimmedText(date);
    if (day.IsEmpty()) {
        return {};
    }
    // Fills a short date up to its first day: 2024 becomes 2024-01-01 and 2024-05 becomes
    // 2024-05-01.
    day += day.Len() < 5 ? "-01-01" : day.Len() < 8 ? "-01" : "";
    const chain clock = TrimmedText(time);
    // Parts are taken by position, and the separators between them are not looked at.
    return CheckedGaebDate({day.Mid(0, 4).ToInt(), day.Mid(5, 2).ToInt(), day.Mid(8, 2).ToInt(),
                            clock.Mid(0, 2).ToInt(), clock.Mid(3, 2).ToInt(), clock.Mid(6, 2).ToInt()},
                           date, time);
}

LvDateTime CheckedGaebDate(const LvDateValue& value, GaebNode date, GaebNode time) {
    // The date is tried again without its time: 2024-02-30 is noted at the date, 2024-02-28 with
    // hour 25 at the time. When both are wrong, the date alone is noted.
    if (!value.IsValid()) {
        (LvDateValue{value.year, value.month, value.day}.IsValid() ? time : date).ReportInvalidDate();
    }
    return LvDateTime::FromOleDate(value);
}

bool LoadGaebDocument(GaebDocument& document, const std::filesystem::path& path) {
    if (document.Load(path)) {
        return true;
    }
    // Relies on a failed Load leaving at least one message, as front() needs one.
    VunMsgError(LvGaebMsg::CannotLoad, path, document.Messages().front().text);
    return false;
}

void CopyKitMessages(CVunLvDriver& driver, const GaebDocument& document) {
    for (const GaebMessage& message : document.Messages()) {
        const bool isError = message.severity == GaebSeverity::Error;
        if (!driver.AddMessage({.severity = isError ? LvMessage::Severity::Error : LvMessage::Severity::Note,
                                .line = message.line,
                                .column = message.column,
                                .text = message.text,
                                .code = static_cast<int>(message.number)})) {
            // The first message that the driver does not take ends the copying.
            return;
        }
    }
}

chain ListFurtherLvs(GaebNode data, const GaebLvElementNames& names) {
    chain list;
    // Looked up in the first block alone. If that block has no LV, this node is null and the LVs
    // of later blocks are all listed.
    const GaebNode first = data.Child(names.lv);
    const std::string_view block = data.LocalName();
    for (; data; data = data.NextSibling(block)) {
        for (GaebNode lv = data.Child(names.lv); lv; lv = lv.NextSibling(names.lv)) {
            if (lv == first) {
                continue;
            }
            int positions = 0;
            // Walks the whole subtree of the LV, so positions inside nested groups count too.
            for (GaebNode node = lv.NextBelow(lv); node; node = node.NextBelow(lv)) {
                positions += node.Is(names.item) || node.Is(names.markupItem) ? 1 : 0;
            }
            list << (list.IsEmpty() ? "" : ", ")
                 << VunResChainArgGet(LvImportMsg::FurtherLv, lv.Child(names.info).Text("Name"), positions);
        }
    }
    return list;
}
