/*
 * Builds the window from a file page of its own and three shared pages, all given the same
 * GaebXmlSheet. The version box drives the list of data kinds: a choice goes to ChooseVersion
 * first, and the list is then rebuilt from the phases the sheet offers. KavroShowSheet is the
 * entry that runs the window.
 */
#include "drivers/gaebxml/ui/option_sheet.h"

#include "drivers/gaeb/ui/file_page.h"
#include "drivers/gaeb/ui/option_pages.h"
#include "drivers/gaebxml/ui/sheet_texts.h"

namespace {

class CGAEBDAXMLExportDriverDlgMainPage : public GaebFilePage {
public:
    explicit CGAEBDAXMLExportDriverDlgMainPage(GaebXmlSheet& values) : GaebFilePage(values), m_values(values) {
        AddVersion();
        AddLvNames(GaebXmlSheet::kLvNameLength, GaebXmlSheet::kLvLabelLength);
        OfferPhases();
    }

private:
    void AddVersion() {
        auto* box = new QComboBox;
        for (const GaebXmlSheetVersion& version : GaebXmlSheetVersions()) {
            box->addItem(ToQString(version.text), version.number);
        }
        // findData gives -1 for a version that is not listed, which would leave the box without a
        // selection; EditOptions calls ChooseVersion beforehand, so the number is a listed one.
        box->setCurrentIndex(box->findData(m_values.version));
        connect(box, &QComboBox::activated, this, [this, box] {
            // The sheet must change first, since OfferPhases reads the phases of its current
            // version.
            m_values.ChooseVersion(box->currentData().toInt());
            OfferPhases();
        });
        AddRowAboveDataKind(GaebXmlSheetMsg::Version, box);
        SetControl(GaebSheetField::Version, box);
    }

    void OfferPhases() {
        std::vector<DataKindEntry> phases;
        for (const int phase : m_values.OfferedPhases()) {
            phases.push_back({phase, ToQString(GaebXmlSheet::PhaseText(phase))});
        }
        SetDataKinds(phases);
    }

    GaebXmlSheet& m_values;
};

}  // namespace

CGAEBDAXMLExportDriverDlgSheet::CGAEBDAXMLExportDriverDlgSheet(Values& values) : GaebSheetDialog(values) {
    AddPage(new CGAEBDAXMLExportDriverDlgMainPage(values));
    AddPage(new GaebOzPage(values));
    AddPage(new GaebTextPage(values));
    AddPage(new GaebFurtherPage(values));
}

bool KavroShowSheet(GaebSheet& values) {
    return ShowGaebSheet<CGAEBDAXMLExportDriverDlgSheet>(values);
}
