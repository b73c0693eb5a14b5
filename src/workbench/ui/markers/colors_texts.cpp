/*
 * Supplies the German wording for the ids of the colour dialog.
 */
#include "workbench/ui/markers/colors_texts.h"

namespace {

// Filled during static initialisation; nothing else here uses the name. An id added to ColorsMsg
// needs its line in this table too.
const TextTable kTexts(AppTexts(), {
                                       {ColorsMsg::Caption, "Farbauswahldialog"},
                                       {ColorsMsg::UseUserColors, "Benutzerdefinierte Farben verwenden"},
                                       {ColorsMsg::ChooseColor, "Farbe wählen"},
                                       {ColorsMsg::TextColor, "Schrift"},
                                       {ColorsMsg::BackColor, "Hintergrund"},
                                       {ColorsMsg::DefaultColors, "Default-Farben"},
                                       {ColorsMsg::SampleText, "Dies ist der Beispieltext"},
                                   });

}  // namespace
