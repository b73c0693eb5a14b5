/*
 * Turns one flat table into a menu with a single level of submenus, and inserts the tag of the
 * chosen element at the caret. The table serves twice: at program start its texts are put into
 * text tables, and when the menu is built they are looked up again by their ids. The code in each
 * row decides whether it opens a submenu or becomes an action.
 */
#include "workbench/ui/commands/element_menu.h"

#include <QMenu>
#include <list>

#include "base/texts/text_table.h"
#include "framework/ui/qt_text.h"
#include "lvmodel/elements/element_table.h"
#include "workbench/ui/view/scan_text_view.h"
#include "workbench/view/line_editor.h"

namespace {

struct ElementItem {
    TextRow text;
    ScanLvCode code;  // None starts a submenu
};

// The place in the table decides the submenu, not the id: "Pro&jekt-Name" belongs to "&Projekt"
// because it follows it, and "Auftrag&geber" ends that group. Equal labels may occur in different
// groups, such as "&Bezeichnung" under 32879 and 32883, as each has its own id and code.
constexpr ElementItem kItems[] = {
    {{TextId{62040}, "&Projekt"}, ScanLvCode::None},
    {{TextId{32876}, "Pro&jekt-Name"}, ScanLvCode::ProjektName},
    {{TextId{32874}, "&Projekt-Bezeichnung"}, ScanLvCode::ProjektBez},
    {{TextId{32877}, "&Währung"}, ScanLvCode::Waehrung},
    {{TextId{32878}, "Datena&rt"}, ScanLvCode::DP},
    {{TextId{32887}, "Er&öffnungstermin"}, ScanLvCode::Eroeffnungstermin},
    {{TextId{32889}, "Zuschlagsfr&ist"}, ScanLvCode::Zuschlagsfrist},

    {{TextId{62041}, "Auftrag&geber"}, ScanLvCode::None},
    {{TextId{32879}, "&Bezeichnung"}, ScanLvCode::AGBez},
    {{TextId{32880}, "&Vergabe-Nr."}, ScanLvCode::AGVergabeNr},
    {{TextId{32881}, "&DV-Nr."}, ScanLvCode::AGDVNr},

    {{TextId{62042}, "Auftrag&nehmer"}, ScanLvCode::None},
    {{TextId{32883}, "&Bezeichnung"}, ScanLvCode::ANBez},
    {{TextId{32884}, "&Vergabe-Nr."}, ScanLvCode::ANVergabeNr},
    {{TextId{32885}, "&DV-Nr."}, ScanLvCode::ANDVNr},
    {{TextId{32888}, "Bieter-&Nr."}, ScanLvCode::BieterNr},
    {{TextId{32886}, "&Sachbearbeiter"}, ScanLvCode::ANSachbearbeiter},

    {{TextId{62043}, "&Leistungsverzeichnis"}, ScanLvCode::None},
    {{TextId{32890}, "LV-&Name"}, ScanLvCode::LVName},
    {{TextId{32875}, "LV-Be&zeichnung"}, ScanLvCode::LVBez},
    {{TextId{32891}, "LV-&Datum"}, ScanLvCode::LVDatum},
    {{TextId{32892}, "LV-S&tufen-Bezeichnung"}, ScanLvCode::LVStufenBez},
    {{TextId{32895}, "Te&xtfassung"}, ScanLvCode::Textfassung},
    {{TextId{32896}, "&OZ-Maske"}, ScanLvCode::OZMaske},
    {{TextId{32911}, "&Einheitspreis Anteile"}, ScanLvCode::EPAnteile},

    {{TextId{62044}, "&Summen"}, ScanLvCode::None},
    {{TextId{32893}, "LV-&Summe"}, ScanLvCode::LVSumme},
    {{TextId{32922}, "LV-Summe &Pauschal"}, ScanLvCode::LvSummePauschal},
    {{TextId{32919}, "LV-&Nachlass in Prozent"}, ScanLvCode::LVNachlassProzent},
    {{TextId{32920}, "LV-Nachlass als &Betrag"}, ScanLvCode::LvNachlassBetrag},
    {{TextId{32921}, "LV-Summe &incl. Nachlass"}, ScanLvCode::LVSummeMitNachlass},
    {{TextId{32897}, "&Umsatzsteuer in Prozent"}, ScanLvCode::UST},
    {{TextId{32923}, "Umsatzsteuer &als Betrag"}, ScanLvCode::USTBetrag},
    {{TextId{32894}, "LV-Summe (B&rutto)"}, ScanLvCode::LVSummeBrutto},

    {{TextId{62045}, "P&osition"}, ScanLvCode::None},
    {{TextId{32898}, "&StL-Nr."}, ScanLvCode::StLNr},
    {{TextId{32899}, "Zu &Bezuschlagen"}, ScanLvCode::Zubezuschlagen},
    {{TextId{32900}, "Zuschlagsp&osition"}, ScanLvCode::Zuschlagsposition},
    {{TextId{32901}, "Freie &Menge"}, ScanLvCode::FreieMenge},
    {{TextId{32902}, "Na&chtragsnummer"}, ScanLvCode::Nachtragsnummer},
    {{TextId{32906}, "Te&xtergänzung Bieter"}, ScanLvCode::TB},
    {{TextId{32908}, "&Unterbeschreibung"}, ScanLvCode::Unterbeschreibung},
    {{TextId{32909}, "&Zuordnungszahl"}, ScanLvCode::Zuordnungszahl},
    {{TextId{32910}, "&Teilmenge"}, ScanLvCode::Teilmenge},
    {{TextId{32912}, "&Einheitspreis Aufgliederung"}, ScanLvCode::EPAufgliederung},
    {{TextId{32914}, "Ent&fällt"}, ScanLvCode::Entfaellt},
    {{TextId{32916}, "Be&auftragt"}, ScanLvCode::Beauftragt},
    {{TextId{32918}, "Zurück&gestellt"}, ScanLvCode::Zurueckgestellt},
};

// Holds the text tables for as long as the program runs. A list constructs each one in place and
// never relocates it as more are added, which a vector would do. kItems is constexpr and so is
// ready before this initializer runs.
const std::list<TextTable> kTexts = [] {
    std::list<TextTable> tables;
    for (const ElementItem& item : kItems) {
        tables.emplace_back(AppTexts(), std::initializer_list<TextRow>{item.text});
    }
    return tables;
}();

// A text completion has no tag, so an example of its syntax is inserted.
chain InsertedText(ScanLvCode code) {
    return code == ScanLvCode::TB ? chain("[TB01:Vorspann[Hauptteil]Nachspann]") : ScanLvElementTag(code);
}

}  // namespace

QMenu* BuildElementMenu(CScanTextView& view) {
    // The window as parent deletes the menu, and the submenus made by addMenu() go with it.
    auto* menu = new QMenu(view.window());
    // Rows ahead of the first None would land in the top menu itself; the table starts with a None
    // row, so there are none.
    QMenu* group = menu;
    for (const ElementItem& item : kItems) {
        if (item.code == ScanLvCode::None) {
            group = menu->addMenu(UiText(item.text.id));
        } else {
            // The view is also the context of the connection, so the action is disconnected when
            // the view is destroyed and its reference cannot dangle. The line editor is created on
            // each click and so works with the caret of that moment.
            group->addAction(UiText(item.text.id), &view,
                             [&view, code = item.code] { ScanLineEditor(view).InsertTextAtCaret(InsertedText(code)); });
        }
    }
    return menu;
}
