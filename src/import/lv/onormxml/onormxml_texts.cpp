/*
 * Supplies the German wording of the import's two messages to the application's texts; the
 * placeholders are filled in order, so their sequence and kinds must match the callers' arguments.
 */
#include "import/lv/onormxml/onormxml_texts.h"

namespace {

const TextTable kTexts(AppTexts(), {
                                       {OnrmXmlImportMsg::FollowOnOutsideBasicText,
                                        "Die OZ der Folgeposition (%s) passt nicht zur OZ der Grundposition (%s)!"},
                                       {OnrmXmlImportMsg::FileFaulty,
                                        "Die Datei \"%s\" ist fehlerhaft und wird nicht gelesen.\n"
                                        "Zeile %d, Spalte %d: %s"},
                                   });

}  // namespace
