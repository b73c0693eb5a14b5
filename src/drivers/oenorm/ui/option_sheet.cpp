// The window "Export ÖNORM B2062/2063": a page for the file, the norm and the texts, and one for the price shares.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "base/messages.h"
#include "drivers/oenorm/oenorm_texts.h"
#include "drivers/oenorm/ui/sheet_texts.h"
#include "drivers/oenorm/ui/show_sheet.h"
#include "framework/files/file_path.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "framework/ui/qt_text.h"

namespace {

using namespace OenormSheetMsg;

// Shows the option sheet and collects the user's choices in an OenormSheet. KavroShowOenormSheet
// lets both pages edit one copy and takes it over only after OK. Check boxes and radio buttons
// write to that copy as soon as they are toggled, through references it must outlive; the file
// name follows when editing ends, and the share mapping in OnApply. The shares page depends on the
// norm chosen on the first page, so it refills its controls whenever it becomes active.
QCheckBox* MakeCheckBox(TextId text, bool& value) {
    auto* box = new QCheckBox(UiText(text));
    box->setChecked(value);
    QObject::connect(box, &QCheckBox::toggled, box, [&value](bool checked) { value = checked; });
    return box;
}

class COenormExportDriverDlgMainPage : public CVunPropertyPage {
public:
    explicit COenormExportDriverDlgMainPage(OenormSheet& values) : CVunPropertyPage(MainPage), m_values(values) {
        auto* page = new QVBoxLayout(this);
        auto* fileRow = new QHBoxLayout;
        auto* label = new QLabel(UiText(FileName));
        label->setBuddy(m_file);
        m_file->setText(PathToQString(values.file));
        auto* choose = new QPushButton(UiText(Choose));
        connect(choose, &QPushButton::clicked, this, [this] { Browse(); });
        connect(m_file, &QLineEdit::editingFinished, this, [this] { TakeFileName(); });
        fileRow->addWidget(label);
        fileRow->addWidget(m_file, 1);
        fileRow->addWidget(choose);
        page->addLayout(fileRow);

        auto* norm = new QGroupBox(UiText(Norm));
        auto* normColumn = new QVBoxLayout(norm);
        for (const auto& [text, code] : {std::pair{B2062, onorm::Norm::B2062}, std::pair{B2063, onorm::Norm::B2063}}) {
            auto* radio = new QRadioButton(UiText(text));
            radio->setChecked(values.settings.norm == code);
            // A switch of norm fires toggled on both buttons, the one going off and the one going
            // on. Only the latter may write, or the result would depend on the order of the
            // signals.
            connect(radio, &QRadioButton::toggled, radio, [&values, code](bool on) {
                if (on) {
                    values.settings.norm = code;
                }
            });
            normColumn->addWidget(radio);
        }
        page->addWidget(norm);

        auto* version = new QGroupBox(UiText(TextVersion));
        (new QVBoxLayout(version))->addWidget(MakeCheckBox(ShortTextInLongText, values.settings.shortTextInLongText));
        page->addWidget(version);

        auto* wrapping = new QGroupBox(UiText(Wrapping));
        auto* wrapColumn = new QVBoxLayout(wrapping);
        wrapColumn->addWidget(MakeCheckBox(ReduceBlanks, values.settings.reduceBlanks));
        QCheckBox* wrap = MakeCheckBox(Wrap, values.settings.wrap);
        wrapColumn->addWidget(wrap);
        for (QCheckBox* join : {MakeCheckBox(JoinShortText, values.settings.joinShortText),
                                MakeCheckBox(JoinLongText, values.settings.joinLongText)}) {
            // The two join options need wrapping, so they follow its check box, at the start and
            // on every toggle. Disabling leaves their values alone: joinLongText can stay true
            // while wrap is false.
            join->setEnabled(wrap->isChecked());
            connect(wrap, &QCheckBox::toggled, join, &QWidget::setEnabled);
            auto* row = new QHBoxLayout;
            row->addSpacing(style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                            style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
            row->addWidget(join);
            wrapColumn->addLayout(row);
        }
        page->addWidget(wrapping);
        page->addStretch();
    }

    // Stores the typed name before another page is shown, but never holds the user back; an empty
    // name is refused only in OnApply.
    bool OnKillActive() override {
        TakeFileName();
        return true;
    }

    bool OnApply() override {
        TakeFileName();
        // An empty name is refused before ConfirmFile is asked. Returning false after setting the
        // focus leaves the user at the field to be corrected.
        if (m_values.file.empty() || !m_values.ConfirmFile()) {
            m_file->setFocus();
            return false;
        }
        return true;
    }

private:
    // An empty field clears the stored path directly. Otherwise the path is read back from
    // m_values after the call, so that the field shows the name as it was stored, not as it was
    // typed.
    void TakeFileName() {
        if (m_file->text().isEmpty()) {
            m_values.file.clear();
            return;
        }
        m_values.TakeFileName(ToPath(m_file->text()));
        m_file->setText(PathToQString(m_values.file));
    }

    void Browse() {
        CVunFileDialog dialog(CVunFileDialog::Kind::Save, "dtn", m_values.file, VunResText(OenormMsg::FileFilter),
                              this);
        dialog.setWindowTitle(UiText(OenormMsg::FileDialogTitle));
        dialog.SetInitialDir(m_values.file.parent_path());
        // The file dialog doesn't ask about overwriting, because OnApply puts the chosen path
        // through ConfirmFile anyway.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.DoModal()) {
            // Setting the text from code doesn't emit editingFinished, so the name has to be taken
            // over explicitly.
            m_file->setText(PathToQString(dialog.GetPathName()));
            TakeFileName();
        }
    }

    OenormSheet& m_values;
    QLineEdit* m_file = new QLineEdit;
};

class COenormExportDriverDlgOptionPage : public CVunPropertyPage {
public:
    explicit COenormExportDriverDlgOptionPage(OenormSheet& values) : CVunPropertyPage(SharesPage), m_values(values) {
        auto* page = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        for (const chain& designation : OenormDesignations()) {
            m_designation->addItem(ToQString(designation));
        }
        form->addRow(UiText(Designation), m_designation);
        page->addLayout(form);
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(UiText(LvShares)), 0, 0, 1, 2);
        grid->addWidget(new QLabel(UiText(NormShares)), 0, 2);
        // Row 0 holds the headings, so share k sits in grid row k + 1 and is also labelled with
        // the number k + 1.
        for (int k = 0; k < OenormShares::kLvShares; ++k) {
            grid->addWidget(new QLabel(UiText(LvShare, k + 1)), k + 1, 0);
            m_names[k] = new QLabel;
            grid->addWidget(m_names[k], k + 1, 1);
            m_targets[k] = new QComboBox;
            grid->addWidget(m_targets[k], k + 1, 2);
        }
        grid->setColumnStretch(1, 1);
        page->addLayout(grid);
        page->addStretch();
        // The activated signal comes only from a choice by the user. OnSetActive can therefore set
        // the index without triggering OnDesignation, and calls it itself afterwards.
        connect(m_designation, &QComboBox::activated, this, [this](int index) { OnDesignation(index); });
    }

    // Starts from empty, disabled controls, because the norm may have changed since the last
    // visit. They stay that way unless the norm is B2063.
    void OnSetActive() override {
        m_designation->setEnabled(false);
        for (int k = 0; k < OenormShares::kLvShares; ++k) {
            m_names[k]->clear();
            m_targets[k]->clear();
            m_targets[k]->setEnabled(false);
        }
        if (m_values.settings.norm != onorm::Norm::B2063) {
            return;
        }
        const std::vector<chain>& names = m_values.shares.names;
        for (int k = 0; k < std::min<int>(std::ssize(names), OenormShares::kLvShares); ++k) {
            chain name = names[k];
            // Trimming works on a copy, so the list keeps its names. A blank name at k = 0 is
            // shown as "EP 1".
            m_names[k]->setText(name.BlanksTrimm().IsEmpty() ? QString("EP %1").arg(k + 1) : ToQString(name));
            m_targets[k]->setEnabled(m_values.shares.TargetOf(k) >= 0);
        }
        m_designation->setCurrentIndex(m_values.shares.designation);
        m_designation->setEnabled(m_values.shares.designation >= 0);
        OnDesignation(m_values.shares.designation);
    }

    bool OnApply() override {
        // Without B2063 or a designation there is nothing to assign, and the existing mapping
        // stays untouched.
        if (m_values.settings.norm != onorm::Norm::B2063 || m_values.shares.designation < 0) {
            return true;
        }
        for (int k = 0; k < OenormShares::kLvShares; ++k) {
            auto& row = m_values.shares.mapping[k];
            row = {};
            const int target = m_targets[k]->currentIndex();
            // The last entry of each box is the blank one and means no target. With three parts
            // the count is 4: indexes 0 to 2 set a flag, while index 3 leaves the row cleared
            // above.
            if (m_targets[k]->isEnabled() && target >= 0 && target < m_targets[k]->count() - 1) {
                row[target] = true;
            }
        }
        const chain unassigned = m_values.UnassignedShares();
        // Shares left without a target need the user's consent; a No makes OnApply fail.
        return unassigned.IsEmpty() || VunMsgYesNo(OenormMsg::SharesNotAssigned, unassigned);
    }

private:
    void OnDesignation(int index) {
        if (index < 0) {
            return;
        }
        const std::vector<chain> parts = OenormShareNames(index);
        // When the same designation is shown again and the first share has a target, the mapping
        // is kept; otherwise MapFor is called for the chosen designation.
        if (index != m_values.shares.designation || m_values.shares.TargetOf(0) < 0) {
            m_values.shares.MapFor(index);
        }
        for (int k = 0; k < OenormShares::kLvShares; ++k) {
            m_targets[k]->clear();
            for (const chain& part : parts) {
                m_targets[k]->addItem(ToQString(part));
            }
            m_targets[k]->addItem({});
            const int target = m_values.shares.TargetOf(k);
            // A share without a target selects the blank entry just added: with two parts the
            // count is 3, so index 2.
            m_targets[k]->setCurrentIndex(target >= 0 ? target : m_targets[k]->count() - 1);
        }
    }

    OenormSheet& m_values;
    QComboBox* m_designation = new QComboBox;
    std::array<QLabel*, OenormShares::kLvShares> m_names{};
    std::array<QComboBox*, OenormShares::kLvShares> m_targets{};
};

class COenormExportDriverDlgSheet : public CVunPropertySheet {
public:
    explicit COenormExportDriverDlgSheet(OenormSheet& values)
        : CVunPropertySheet(UiText(Caption), nullptr, 0, kOkCancel) {
        AddPage(new COenormExportDriverDlgMainPage(values));
        AddPage(new COenormExportDriverDlgOptionPage(values));
    }
};

}  // namespace

bool KavroShowOenormSheet(OenormSheet& values) {
    // The library has the driver's texts along with its own, and shares the driver's section of a language file.
    const TextScope scope(ThisModuleTexts(), TextScope::Current()->Name());
    // Without a QApplication no widget can be created, so the values are accepted as they stand if
    // a file is named and ConfirmFile agrees.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return !values.file.empty() && values.ConfirmFile();
    }
    // The pages write while the sheet is still open, so they get a copy; after Cancel the caller's
    // values are unchanged.
    OenormSheet edited = values;
    if (!COenormExportDriverDlgSheet(edited).DoModal()) {
        return false;
    }
    values = edited;
    return true;
}
