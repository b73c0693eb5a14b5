/*
 * Builds the option sheet for GAEB 90 out of five pages that are bound to one Gaeb90Sheet. Three
 * pages are adapted or built here for masks, text limits and the names in the file's head, one
 * extends the common file page, and the last is the common one unchanged. The rules for the values
 * are not kept here but in Gaeb90Sheet::Confirm. The values must outlive the dialog, as the
 * controls refer to them.
 */
#include "drivers/gaeb90/ui/option_sheet.h"

#include "drivers/gaeb/ui/file_page.h"
#include "drivers/gaeb/ui/option_pages.h"
#include "drivers/gaeb90/ui/date_control.h"
#include "drivers/gaeb90/ui/sheet_texts.h"
#include "exportdriver/gaeb90/lines.h"

namespace {

using namespace Gaeb90SheetMsg;

constexpr int kMostLinesPerPosition = 999;
constexpr int kLvDescriptionLength = 40;
constexpr int kNameLength = 60;

// Offers only the data kinds of GAEB 90, from the same list that the sheet uses to match a file
// extension.
struct CGAEB90ExportDriverDlgMainPage : GaebFilePage {
    explicit CGAEB90ExportDriverDlgMainPage(Gaeb90Sheet& values) : GaebFilePage(values) {
        SetDataKinds(Gaeb90Sheet::DataKinds());
        QVBoxLayout& texts = AddGroup(Include);
        texts.addWidget(MakeCheckBox(RemarksWanted, values.remarksWanted));
        texts.addWidget(MakeCheckBox(NotesWanted, values.notesWanted));
    }

    // The number of short-text lines is among the checks of the values.
    bool OnKillActive() override { return true; }
};

// Puts the choice of masks above the options of the common page, by inserting it at position 0 of
// the column.
struct CGAEB90ExportDriverDlgOzPage : GaebOzPage {
    explicit CGAEB90ExportDriverDlgOzPage(Gaeb90Sheet& values) : GaebOzPage(values) {
        auto* masks = new QComboBox;
        // The entries are added in list order, so the index in the box is the mask number, with 0
        // for the automatic mask.
        for (const chain& mask : values.masks) {
            masks->addItem(ToQString(mask));
        }
        masks->setCurrentIndex(values.maskNumber);
        // The signal activated comes only from a choice by the user, not from setCurrentIndex
        // above. The box serves as context, so the connection ends with it.
        connect(masks, &QComboBox::activated, masks, [&values](int number) { values.maskNumber = number; });
        auto* form = new QFormLayout;
        AddRow(*form, OzMask, masks);
        Column().insertLayout(0, form);

        AddOption(GaebSheetMsg::AlphanumericOzAllowed, values.alphanumericOzAllowed);
        // Shown but locked in the dialect where long OZs are fixed.
        AddOption(LongOz, values.longOz)->setEnabled(!values.longOzIsFixed);
    }
};

class CGAEB90ExportDriverDlgTextPage : public GaebSheetPage {
public:
    explicit CGAEB90ExportDriverDlgTextPage(Gaeb90Sheet& values)
        : GaebSheetPage(GaebSheetMsg::TextPage), m_limits(AddGroup<QGridLayout>(Limits)) {
        // Column 2 stays empty and takes up the spare width, so that the number fields stay next
        // to their boxes.
        m_limits.setColumnStretch(2, 1);
        AddLimit(ShortTextWidth, values.shortTextWidth, kGaeb90ShortTextWidth, GaebSheetField::ShortTextWidth);
        AddLimit(LongTextWidth, values.longTextWidth, kGaeb90LongTextWidth, GaebSheetField::LongTextWidth);
        AddLimit(RemarkWidth, values.remarkWidth, kGaeb90RemarkWidth, GaebSheetField::RemarkWidth);
        AddLimit(LineLimit, values.lineLimit, kMostLinesPerPosition, GaebSheetField::LinesPerPosition);

        QVBoxLayout& wrapping = AddGroup(Wrapping);
        wrapping.addWidget(MakeCheckBox(GaebSheetMsg::ReduceBlanks, values.reduceBlanks));
        QCheckBox* wrap = MakeCheckBox(Wrap, values.wrap);
        wrapping.addWidget(wrap);
        // Joining lines depends on wrapping: both boxes are greyed out while it is off, but keep
        // their check marks.
        for (QCheckBox* join : {MakeCheckBox(JoinShortTextLines, values.joinShortTextLines),
                                MakeCheckBox(JoinLongTextLines, values.joinLongTextLines)}) {
            EnableWith(wrap, join);
            wrapping.addLayout(Indented(join));
        }
    }

private:
    static void EnableWith(QCheckBox* box, QWidget* control) {
        // Sets the starting state by hand, because toggled is sent only when the box changes.
        control->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }

    // Puts a check box and its number in one row and ties the number to the box. The maximum goes
    // to the number field; whether the value fits the format is decided by
    // Gaeb90Sheet::CheckLimits.
    void AddLimit(TextId text, Gaeb90Limit& limit, int maximum, GaebSheetField field) {
        QCheckBox* box = MakeCheckBox(text, limit.checked);
        CVunEditInt* number = MakeNumberEdit(limit.value, maximum);
        // Names the field after its label, without the '&' that marks the shortcut key.
        number->setObjectName(box->text().remove('&'));
        EnableWith(box, number);
        // Each limit adds two widgets, so half their count is the next free row: after two limits
        // there are 4 widgets, and the third goes into row 2.
        const int row = m_limits.count() / 2;
        m_limits.addWidget(box, row, 0);
        m_limits.addWidget(number, row, 1);
        SetControl(field, number);
    }

    QGridLayout& m_limits;
};

// The LV's description is a field of the common sheet, while date and names are in
// Gaeb90InfoFields. The page keeps a pointer to the date field because OnKillActive needs it.
class CGAEB90ExportDriverDlgInfofelderPage : public GaebSheetPage {
public:
    explicit CGAEB90ExportDriverDlgInfofelderPage(Gaeb90Sheet& values)
        : GaebSheetPage(InfoPage), m_date(new CVunDateTimeCtrl(values.info.date)) {
        auto& lv = AddGroup<QFormLayout>(Lv);
        AddRow(lv, Description, MakeEdit(values.lvLabel, kLvDescriptionLength));
        AddRow(lv, LvDate, m_date);
        AddGroup(Project).addWidget(MakeEdit(values.info.project, kNameLength));
        AddGroup(Client).addWidget(MakeEdit(values.info.client, kNameLength));
        AddGroup(Bidder).addWidget(MakeEdit(values.info.bidder, kNameLength));
    }

    // A longer name that the LV has brought along is not held against the user: the exporter cuts it.
    bool OnKillActive() override {
        // Takes over a date that is still being typed, even if the field has not lost the focus.
        // It cannot fail, as an unreadable text brings back the old date, so the page can always
        // be left.
        m_date->TakeTypedText();
        return true;
    }

private:
    CVunDateTimeCtrl* m_date;
};

}  // namespace

CGAEB90ExportDriverDlgSheet::CGAEB90ExportDriverDlgSheet(Values& values) : GaebSheetDialog(values) {
    AddPage(new CGAEB90ExportDriverDlgMainPage(values));
    AddPage(new CGAEB90ExportDriverDlgOzPage(values));
    AddPage(new CGAEB90ExportDriverDlgTextPage(values));
    AddPage(new CGAEB90ExportDriverDlgInfofelderPage(values));
    AddPage(new GaebFurtherPage(values));
}

// The GAEB 2000 sheet defines the same function, so the two sheets cannot be linked into one
// binary.
bool KavroShowSheet(GaebSheet& values) {
    return ShowGaebSheet<CGAEB90ExportDriverDlgSheet>(values);
}
