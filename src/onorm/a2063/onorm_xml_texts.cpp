#include "onorm/a2063/onorm_xml_texts.h"

#include "base/texts/text_table.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Msg::ErrorCaption, "VUN-ÖNORMXML - Fehler"},
    {Msg::MessageCaption, "VUN-ÖNORMXML - Meldung"},
});
// clang-format on

}  // namespace
