#include "export/ui/short_text_sheet_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {ShortTextUi::Caption, "Kurztext erzeugen"},
    {ShortTextUi::GeneratePage, "Kurztext erzeugen"},
    {ShortTextUi::Max, "Max."},
    {ShortTextUi::LinesInPosition, "Zeilen in Position"},
    {ShortTextUi::Replace, "manuell erzeugten Kurztext ersetzen"},
    {ShortTextUi::OptionsPage, "Optionen"},
    {ShortTextUi::InProtocol, "Kurztext im Protokoll anzeigen"},
    {ShortTextUi::WholeWords, "immer nur ganze Wörter markieren"},
});
// clang-format on

}  // namespace
