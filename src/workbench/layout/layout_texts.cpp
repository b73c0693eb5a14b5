/*
 * Supplies the German wording for the ids of LayoutMsg, in the same way for questions, errors and
 * progress captions.
 */
#include "workbench/layout/layout_texts.h"

namespace {

// The order and type of the placeholders are part of the contract with the callers: PageTooLong
// takes the page and then the line limit. LinesNotMoved has %s because its count arrives as a
// chain, not as an int. CheckOzIsolationPages joins InvalidRange, MaxPages and the page count into
// one text, so MaxPages ends in a colon.
const TextTable kTexts(
    AppTexts(),
    {
        {LayoutMsg::AlignFirstMarkPageLines,
         "Der Ausgleich des Seitenversatzes erzielt in der Regel bessere Ergebnisse, wenn die Kopf- und Fußzeilen "
         "bereits markiert sind!\nWollen Sie diese zuerst markieren?"},
        {LayoutMsg::NoCommonPageStart,
         "Für den Ausgleich des Seitenversatzes konnten keine Gemeinsamkeiten auf den verschiedenen Seiten "
         "festgestellt werden!"},
        {LayoutMsg::AligningPages, "Gleiche Seitenversatz aus:"},
        {LayoutMsg::InvalidRange, "Bereich ist ungültig!"},
        {LayoutMsg::MaxPages, "max. Seitenanzahl ist:"},
        {LayoutMsg::IsolatingOzs, "Stelle Ordnungszahlen frei:"},
        {LayoutMsg::PageTooLong,
         "Der Seitenversatz kann nicht ausgeglichen werden, da die Seite %d mehr als %d Zeilen hat!"},
        {LayoutMsg::IsItAnOz, "Ist  \"%s\"  eine Ordnungszahl?"},
        {LayoutMsg::IsolateWithoutMarks,
         "Die Freistellung von Ordnungszahlen erzielt bessere Ergebnisse, wenn die Kopf- und Fußzeilen bzw. Mengen "
         "und Einheiten markiert sind!\n\nWollen Sie trotzdem weiter machen?"},
        {LayoutMsg::LinesNotMoved, "%s Zeile(n) konnte(n) nicht verschoben werden."},
        {LayoutMsg::IsItASingleOz,
         "Ist \"%s\" eine Ordnungszahl?\nBei einem LV mit mehrstufigen OZs (z.B. 01.0020)\nsollte eine einstellige OZ "
         "(z.B. 1) nicht als OZ bestätigt\nwerden. Antworten Sie lieber mit \"Nein\"."},
    });

}  // namespace
