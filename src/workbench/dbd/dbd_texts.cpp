/*
 * Supplies the German wording for the DbdMsg numbers that the catalogue binding and the insertion
 * of positions use.
 */
#include "workbench/dbd/dbd_texts.h"

namespace {

// InfoPage and Contact each take one %s and begin with a blank line, because ReportNotInstalled
// appends them to NotInstalled when it has something to fill in. OzMissing goes into the document
// in place of the OZ.
const TextTable kTexts(
    AppTexts(),
    {
        {DbdMsg::FormatWarning,
         "Beim Einfügen von DBD-Positionen werden bessere Ergebnisse erzielt, wenn Sie vorher ein Format\n(z.B. "
         "\"Kavro "
         "DBD\") auswählen, in dem Ordnungszahlen, Mengen, Einheiten, Text und Preise definiert sind! \n\nWollen Sie "
         "trotzdem fort fahren? "},
        {DbdMsg::NotInstalled,
         "VUN-Komponente VunDbd ist nicht installiert\n\nDie Komponente wird benötigt, um Positionstexte aus "
         "DBD-Katalogen zu erzeugen."},
        {DbdMsg::InfoPage, "\n\nInformationen zur Komponente finden Sie unter %s"},
        {DbdMsg::Contact, "\n\nKontakt: %s"},
        {DbdMsg::OzMissing, "OZ fehlt!"},
        {DbdMsg::TextInOzColumns,
         "Die Textspalten des Formats liegen in den Spalten der Ordnungszahlen. Die Texte der Position werden hinter "
         "diesen eingefügt und nicht als Text der Position erkannt. Wählen Sie ein Format (z.B. \"Kavro DBD\"), "
         "dessen Text hinter den Ordnungszahlen steht."},
    });

}  // namespace
