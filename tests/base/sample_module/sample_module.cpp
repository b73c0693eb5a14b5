/*
 * Looks a text up while a TextScope named "Sample" is in force for this module.
 */
#include "sample_module.h"

#include "base/texts/common_texts.h"
#include "base/texts/texts.h"

namespace {

const TextTable kTexts(ThisModuleTexts(), {{Msg::ErrorCaption, "Modul - Fehler"}});

}  // namespace

chain SampleModuleText(TextId id) {
    // Named, so that it lives until the lookup below has returned.
    const TextScope scope(ThisModuleTexts(), "Sample");
    return VunResFindText(id);
}
