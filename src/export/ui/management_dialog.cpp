/*
 * Shows the installed export drivers and works on them through an ExportManagement, which holds
 * the drivers, the marked one and the default. Moving through the list marks a row there; a button
 * runs its operation on that object and then calls ShowDrivers, which rebuilds the window from the
 * result. Nothing is collected for a later confirmation. Installing opens a second dialog that
 * asks for a folder.
 */
#include "export/ui/management_dialog.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "export/drivers/management.h"
#include "export/ui/export_ui_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/dialog.h"
#include "workbench/ui/frame/help_topics.h"

namespace fs = std::filesystem;

namespace {

// Returns nullopt only when the dialog is cancelled; OK with an emptied field still returns a
// value, so the caller has to judge the path. With no last folder the field starts at the home
// directory.
std::optional<fs::path> RunDriverInstallDialog(QWidget* owner, const fs::path& last) {
    CVunDialog dialog(ExportUiMsg::InstallCaption, owner, CVunDialog::kOkCancel | QDialogButtonBox::Help);
    dialog.SetHelpTopic(HelpTopic::InstallDriver);
    auto* folder = new QLineEdit(last.empty() ? QDir::homePath() : PathToQString(last));
    folder->setMinimumWidth(dialog.fontMetrics().horizontalAdvance('0') * 42);
    auto* browse = new QPushButton(UiText(ExportUiMsg::Browse));
    // Otherwise the button would become the default while it has the focus, and Enter would open
    // the folder choice instead of confirming.
    browse->setAutoDefault(false);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getExistingDirectory(&dialog, dialog.windowTitle(), folder->text());
        // An empty result means that the choice was cancelled; the folder in the field stays.
        if (!chosen.isEmpty()) {
            folder->setText(chosen);
        }
    });

    auto* row = new QHBoxLayout;
    row->addWidget(folder, 1);
    row->addWidget(browse);
    dialog.Body().addWidget(new CVunLabel(ExportUiMsg::InstallFolder, folder));
    dialog.Body().addLayout(row);
    dialog.Body().addStretch();
    return dialog.DoModal() ? std::optional(ToPath(folder->text().trimmed())) : std::nullopt;
}

class ManagementDialog final : public CVunDialog {
public:
    ManagementDialog(QWidget* owner, ExportManagement& management)
        : CVunDialog(ExportUiMsg::ManagementCaption, owner, QDialogButtonBox::Close | QDialogButtonBox::Help),
          m_management(management) {
        SetHelpTopic(HelpTopic::ExportManagement);
        QPushButton* close = Buttons().button(QDialogButtonBox::Close);
        close->setText(UiText(ExportUiMsg::Close));
        close->setDefault(true);

        auto* standard = new QGroupBox(UiText(ExportUiMsg::DefaultDriver));
        m_default->SetBold().setObjectName("defaultDriver");
        (new QVBoxLayout(standard))->addWidget(m_default);

        m_list->setMinimumWidth(fontMetrics().horizontalAdvance('0') * ExportListEntry::kMaxTitleLength);
        connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_management.Mark(row); });
        auto* row = new QHBoxLayout;
        row->addWidget(m_list, 1);
        row->addLayout(MakeOperations());
        // MakeOperations must have run before this, since m_makeDefault is null until then.
        // click() does nothing while the button is disabled.
        connect(m_list, &QListWidget::itemDoubleClicked, m_makeDefault, &QPushButton::click);

        Body().addWidget(standard);
        Body().addSpacing(fontMetrics().height() / 3);
        Body().addWidget(new CVunLabel(ExportUiMsg::InstalledDrivers, m_list));
        Body().addLayout(row, 1);
        ShowDrivers();
    }

private:
    QLayout* MakeOperations() {
        auto* column = new QVBoxLayout;
        const auto add = [&](TextId text, const std::function<void()>& operation) {
            auto* button = new QPushButton(UiText(text));
            // The operation is captured by value: the parameter refers to a temporary that is gone
            // by the time the button is clicked.
            connect(button, &QPushButton::clicked, this, [this, operation] {
                operation();
                ShowDrivers();
            });
            column->addWidget(button);
            return button;
        };
        m_makeDefault = add(ExportUiMsg::MakeDefault, [this] { m_management.MakeDefault(); });
        add(ExportUiMsg::Install, [this] {
            m_management.InstallExportDriver(
                [this](const fs::path& last) { return RunDriverInstallDialog(this, last); });
        });
        m_remove = add(ExportUiMsg::Remove, [this] { m_management.RemoveExportDriver(); });
        column->addStretch();
        return column;
    }

    void ShowDrivers() {
        const std::vector<ExportListEntry>& drivers = m_management.Drivers();
        // Read before clear(), which reports row -1 through currentRowChanged and so calls
        // Mark(-1). With the second driver marked, setCurrentRow(1) below leads to Mark(1) and
        // restores the mark.
        const int marked = m_management.MarkedIndex();
        m_list->clear();
        for (const ExportListEntry& driver : drivers) {
            m_list->addItem(ToQString(driver.title));
        }
        m_list->setCurrentRow(marked);

        const int standard = m_management.DefaultIndex();
        // kNone is not an index, so it is tested before the entry is read.
        m_default->setText(standard == ExportManagement::kNone ? QString() : ToQString(drivers[standard].title));
        m_makeDefault->setEnabled(!drivers.empty());
        m_remove->setEnabled(!drivers.empty());
    }

    ExportManagement& m_management;
    CVunLabel* m_default = new CVunLabel;
    QListWidget* m_list = new QListWidget;
    QPushButton* m_makeDefault = nullptr;
    QPushButton* m_remove = nullptr;
};

}  // namespace

// The dialog is a temporary, destroyed at the end of its statement. Close therefore runs when that
// window no longer refers to the management object, and it runs whichever way the dialog was left.
void RunExportManagementDialog(QWidget* owner, CScanExportList& list) {
    ExportManagement management(list);
    ManagementDialog(owner, management).DoModal();
    management.Close();
}
