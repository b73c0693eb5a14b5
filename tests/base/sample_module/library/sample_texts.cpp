/*
 * Ties text 60001 to ThisModuleTexts() while static objects are built.
 */
#include "base/texts/text_table.h"

namespace {

const TextTable kTexts(ThisModuleTexts(), {{60001, "aus der Bibliothek"}});

}  // namespace
