/*
 * Builds the option sheet for GAEB 2000 from four pages, each of which extends a common GAEB page
 * with what this format adds. The pages are bound to fields of one Gaeb2000Sheet, which the caller
 * owns and which must outlive the dialog. KavroShowSheet is the way in from outside.
 */
#include "drivers/gaeb2000/ui/option_sheet.h"

#include "drivers/gaeb/ui/file_page.h"
#include "drivers/gaeb/ui/option_pages.h"
#include "drivers/gaeb2000/ui/sheet_texts.h"

namespace {

constexpr int kLvNameLength = 8;
constexpr int kLvLabelLength = 60;

struct CGAEB2000ExportDriverDlgMainPage : GaebFilePage {
    explicit CGAEB2000ExportDriverDlgMainPage(Gaeb2000Sheet& values) : GaebFilePage(values) {
        AddLvNames(kLvNameLength, kLvLabelLength);
        SetDataKinds(kGaebDataKinds);
    }
};

struct CGAEB2000ExportDriverDlgOzPage : GaebOzPage {
    explicit CGAEB2000ExportDriverDlgOzPage(Gaeb2000Sheet& values) : GaebOzPage(values) {
        AddOption(GaebSheetMsg::AlphanumericOzAllowed, values.alphanumericOzAllowed);
    }
};

struct CGAEB2000ExportDriverDlgTextPage : GaebTextPage {
    explicit CGAEB2000ExportDriverDlgTextPage(Gaeb2000Sheet& values) : GaebTextPage(values) {
        // The box is kept in a variable because it is needed twice: in the layout, and as the
        // control that stands for the field TextPage.
        QCheckBox* withoutRtf = MakeCheckBox(Gaeb2000SheetMsg::TextWithoutRtf, values.textWithoutRtf);
        m_options.addWidget(withoutRtf);
        SetControl(GaebSheetField::TextPage, withoutRtf);
    }
};

struct CGAEB2000ExportDriverDlgWeiteresPage : GaebFurtherPage {
    explicit CGAEB2000ExportDriverDlgWeiteresPage(Gaeb2000Sheet& values) : GaebFurtherPage(values) {
        AddGroup(Gaeb2000SheetMsg::Extension)
            .addWidget(MakeCheckBox(Gaeb2000SheetMsg::PInExtension, values.pInExtension));
    }
};

}  // namespace

// The order of the calls is the order in which the pages are added. The base class gets the same
// values as the pages, so that all work on one sheet.
CGAEB2000ExportDriverDlgSheet::CGAEB2000ExportDriverDlgSheet(Values& values) : GaebSheetDialog(values) {
    AddPage(new CGAEB2000ExportDriverDlgMainPage(values));
    AddPage(new CGAEB2000ExportDriverDlgOzPage(values));
    AddPage(new CGAEB2000ExportDriverDlgTextPage(values));
    AddPage(new CGAEB2000ExportDriverDlgWeiteresPage(values));
}

bool KavroShowSheet(GaebSheet& values) {
    return ShowGaebSheet<CGAEB2000ExportDriverDlgSheet>(values);
}
