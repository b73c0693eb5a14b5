#include "printing/ui/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <system_error>

#include "framework/files/file_path.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/qt_host.h"
#include "platform/os/code_page.h"
#include "platform/report/printers.h"
#include "platform/report/report_engine.h"
#include "printing/print_texts.h"
#include "printing/report_job.h"
#include "printing/template_file.h"

namespace {

// The dialog's own texts, which the print wrapper's table holds with its messages.
namespace DialogText {
constexpr TextId Caption{14800};
constexpr TextId ToPrinter{14323};
constexpr TextId ToFile{14324};
constexpr TextId KeepPrinter{14328};
constexpr TextId Properties{14312};
constexpr TextId Browse{14319};
constexpr TextId OpenFile{14320};
constexpr TextId AllPages{14315};
constexpr TextId SomePages{14316};
constexpr TextId PaperSize{14325};
constexpr TextId PaperSource{14326};
constexpr TextId Copies{14321};
constexpr TextId Collate{14327};
constexpr TextId PagesGroup{14329};
constexpr TextId PagesHint{14330};
constexpr TextId ExportFilter{14331};
}  // namespace DialogText

const TextTable kTexts(BaseTexts(), {
                                        {DialogText::Caption, "Drucken"},
                                        {DialogText::ToPrinter, "&Drucker"},
                                        {DialogText::ToFile, "&Exportdatei"},
                                        {DialogText::KeepPrinter, "Druc&ker für weitere Ausgaben verwenden"},
                                        {DialogText::Properties, "E&igenschaften..."},
                                        {DialogText::Browse, "Aus&wählen..."},
                                        {DialogText::OpenFile, "Datei &mit verknüpfter Anwendung öffnen"},
                                        {DialogText::AllPages, "&Alles"},
                                        {DialogText::SomePages, "&Seiten"},
                                        {DialogText::PaperSize, "&Papierformat:"},
                                        {DialogText::PaperSource, "Papier&quelle:"},
                                        {DialogText::Copies, "&Exemplare:"},
                                        {DialogText::Collate, "S&ortieren"},
                                        {DialogText::PagesGroup, "Seitenbereich"},
                                        {DialogText::PagesHint, "z. B. 1,3-4,10-"},
                                        {DialogText::ExportFilter, "%1 (*.%2)|*.%3|Alle Dateien (*.*)|*.*||"},
                                    });

QString Text(TextId id) {
    return UiText(id);
}

std::string Filled(TextId id, std::initializer_list<std::string_view> values) {
    std::string text(VunResText(id));
    int number = 0;
    for (const std::string_view value : values) {
        const std::string placeholder = "%" + std::to_string(++number);
        if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

// The file outputs that the engine writes: the others of the table would end in a message that it cannot.
bool IsOffered(const OutputFormatRow& row) {
    return row.toFile && row.format == PrintMsg::PdfFormat;
}

}  // namespace

CVunLlDlgDruckOptionen::CVunLlDlgDruckOptionen(CVunLlJob& job, const PrintChoice& choice, QWidget* parent)
    : CVunDialog(DialogText::Caption, parent),
      m_choice(choice),
      m_toPrinter(new QRadioButton(Text(DialogText::ToPrinter))),
      m_toFile(new QRadioButton(Text(DialogText::ToFile))),
      m_printers(new QComboBox),
      m_keepPrinter(new QCheckBox(Text(DialogText::KeepPrinter))),
      m_properties(new QPushButton(Text(DialogText::Properties))),
      m_paperSizes(new QComboBox),
      m_paperSources(new QComboBox),
      m_copies(new QSpinBox),
      m_collate(new QCheckBox(Text(DialogText::Collate))),
      m_formats(new QComboBox),
      m_file(new QLineEdit),
      m_browse(new QPushButton(Text(DialogText::Browse))),
      m_open(new QCheckBox(Text(DialogText::OpenFile))),
      m_allPages(new QRadioButton(Text(DialogText::AllPages))),
      m_somePages(new QRadioButton(Text(DialogText::SomePages))),
      m_pageRanges(new QLineEdit) {
    m_exportTemplate = CVunIniKeyValue(TemplateKey::kExportTemplate, job.Ini()).Read();
    m_exportText = CVunIniKeyValue(TemplateKey::kExportOutputText, job.Ini()).ReadText();
    m_exportExtension = CVunIniKeyValue(TemplateKey::kExportExtension, job.Ini()).ReadText();

    auto* printerBox = new QGroupBox;
    auto* printer = new QGridLayout(printerBox);
    printer->addWidget(m_toPrinter, 0, 0);
    printer->addWidget(m_printers, 0, 1);
    printer->addWidget(m_properties, 0, 2);
    printer->addWidget(m_keepPrinter, 1, 1, 1, 2);
    auto* paperLabel = new QLabel(Text(DialogText::PaperSize));
    paperLabel->setBuddy(m_paperSizes);
    printer->addWidget(paperLabel, 2, 0);
    printer->addWidget(m_paperSizes, 2, 1, 1, 2);
    auto* sourceLabel = new QLabel(Text(DialogText::PaperSource));
    sourceLabel->setBuddy(m_paperSources);
    printer->addWidget(sourceLabel, 3, 0);
    printer->addWidget(m_paperSources, 3, 1, 1, 2);
    auto* copiesLabel = new QLabel(Text(DialogText::Copies));
    copiesLabel->setBuddy(m_copies);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(m_copies);
    copiesRow->addWidget(m_collate);
    copiesRow->addStretch(1);
    printer->addWidget(copiesLabel, 4, 0);
    printer->addLayout(copiesRow, 4, 1, 1, 2);
    printer->setColumnStretch(1, 1);
    Body().addWidget(printerBox);

    auto* fileBox = new QGroupBox;
    auto* file = new QGridLayout(fileBox);
    file->addWidget(m_toFile, 0, 0);
    file->addWidget(m_formats, 0, 1, 1, 2);
    file->addWidget(m_file, 1, 1);
    file->addWidget(m_browse, 1, 2);
    file->addWidget(m_open, 2, 1, 1, 2);
    file->setColumnStretch(1, 1);
    Body().addWidget(fileBox);

    auto* pagesBox = new QGroupBox(Text(DialogText::PagesGroup));
    auto* pages = new QGridLayout(pagesBox);
    pages->addWidget(m_allPages, 0, 0);
    pages->addWidget(m_somePages, 1, 0);
    pages->addWidget(m_pageRanges, 1, 1);
    pages->addWidget(new QLabel(Text(DialogText::PagesHint)), 1, 2);
    pages->setColumnStretch(1, 1);
    Body().addWidget(pagesBox);

    m_printers->setObjectName("printers");
    m_formats->setObjectName("formats");
    m_file->setObjectName("file");
    m_pageRanges->setObjectName("pageRanges");
    m_copies->setRange(1, 99);
    m_file->setMinimumWidth(m_file->fontMetrics().averageCharWidth() * 50);
    for (QPushButton* button : {m_properties, m_browse}) {
        button->setAutoDefault(false);
    }
    connect(m_toPrinter, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(m_printers, &QComboBox::currentIndexChanged, this, [this] { OnPrinterChanged(); });
    connect(m_formats, &QComboBox::currentIndexChanged, this, [this] { OnFormatChanged(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_pageRanges, &QLineEdit::textEdited, this,
            [this](const QString& text) { (text.trimmed().isEmpty() ? m_allPages : m_somePages)->setChecked(true); });
    connect(m_somePages, &QRadioButton::clicked, m_pageRanges, [this] { m_pageRanges->setFocus(); });
}

void CVunLlDlgDruckOptionen::OnInitDialog() {
    m_file->setText(ToQString(PathForDisplay(m_choice.path)));
    m_pageRanges->setText(ToQString(m_choice.pageRanges.Str()));
    (m_choice.pageRanges.IsEmpty() ? m_allPages : m_somePages)->setChecked(true);
    m_open->setChecked(m_choice.showResult);
    FillPrinters();
    FillFormats();
    // A report that was to go into a file stays a file until the user picks the printer.
    const bool printer = !m_exportTemplate && !m_noPrinter && !m_choice.output.toFile;
    (printer ? m_toPrinter : m_toFile)->setChecked(true);
    m_toPrinter->setEnabled(!m_exportTemplate && !m_noPrinter);
    UpdateEnabling();
    if (m_listError != 0 && !m_exportTemplate) {
        PrintError(PrintMsg::PrinterListFailed, {std::to_string(m_listError)});
    } else if (m_noPrinter && !m_exportTemplate) {
        VunMsgError(PrintMsg::NoPrinter);
    }
}

void CVunLlDlgDruckOptionen::FillPrinters() {
    m_printers->blockSignals(true);
    m_printers->clear();
    const std::vector<std::string> names = report::PrinterNames();
    m_listError = names.empty() ? report::PrinterListError() : 0;
    CVunLlPrinterTable& table = CVunLlPrinterTable::Get();
    // A system without a default printer still has its printers: the first is offered.
    const chain current = table.HasDefault() ? table.GetDefaultName() : chain();
    for (const std::string& name : names) {
        m_printers->addItem(ToQString(name));
    }
    m_noPrinter = names.empty();
    const int index = m_printers->findText(ToQString(current.Str()));
    m_printers->setCurrentIndex(index >= 0 ? index : 0);
    m_printers->blockSignals(false);
    if (!names.empty()) {
        OnPrinterChanged();
    }
}

void CVunLlDlgDruckOptionen::FillFormats() {
    m_formats->blockSignals(true);
    m_formats->clear();
    if (m_exportTemplate) {
        m_formats->addItem(ToQString(m_exportText.Str()), 5);
    } else {
        const std::span<const OutputFormatRow> rows = OutputFormats();
        for (std::size_t row = 1; row < rows.size(); ++row) {
            if (IsOffered(rows[row])) {
                m_formats->addItem(Text(rows[row].name), static_cast<int>(row));
            }
        }
    }
    m_formats->setCurrentIndex(0);
    m_formats->blockSignals(false);
}

const OutputFormatRow& CVunLlDlgDruckOptionen::ChosenRow() const {
    if (m_toPrinter->isChecked()) {
        return OutputFormats()[0];
    }
    return OutputFormats()[static_cast<std::size_t>(m_formats->currentData().toInt())];
}

void CVunLlDlgDruckOptionen::UpdateEnabling() {
    const bool printer = m_toPrinter->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_printers, m_properties, m_keepPrinter}) {
        control->setEnabled(printer);
    }
    // Copies and papers are the printer's own: a printer that makes no copies of its own leaves them as they are.
    for (QWidget* control : std::initializer_list<QWidget*>{m_copies, m_collate, m_paperSizes, m_paperSources}) {
        control->setEnabled(printer && m_printerCopies);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_formats, m_file, m_open, m_browse}) {
        control->setEnabled(!printer);
    }
    OnFormatChanged();
}

void CVunLlDlgDruckOptionen::OnPrinterChanged() {
    StorePrinterSettings();
    const chain name(m_printers->currentText().toStdString());
    if (!name.IsEmpty() && !CVunLlPrinterTable::Get().AddPrinter(name)) {
        PrintError(PrintMsg::PrinterSettingsUnreadable, {name.Str()});
    }
    OnPrinterSelected();
}

// The paper and copy controls show the selected printer's settings as the program run keeps them.
void CVunLlDlgDruckOptionen::OnPrinterSelected() {
    m_paperSizes->clear();
    m_paperSources->clear();
    m_shownPrinter = chain(m_printers->currentText().toStdString());
    m_printerCopies = false;
    m_copies->setValue(1);
    m_collate->setChecked(false);
    const report::PrinterSettings* settings = CVunLlPrinterTable::Get().GetSettings(m_shownPrinter);
    const std::optional<report::PrinterDetails> details =
        settings != nullptr ? report::ReadPrinterDetails(m_shownPrinter) : std::nullopt;
    if (details) {
        for (const report::PrinterChoice& size : details->paperSizes) {
            m_paperSizes->addItem(ToQString(size.name), size.code);
        }
        m_paperSizes->setCurrentIndex(std::max(m_paperSizes->findData(settings->paperSize), 0));
        for (const report::PrinterChoice& source : details->paperSources) {
            m_paperSources->addItem(ToQString(source.name), QString::fromStdString(source.key));
        }
        m_paperSources->setCurrentIndex(
            std::max(m_paperSources->findData(QString::fromStdString(settings->paperSource)), 0));
        m_printerCopies = details->copies;
        m_collate->setChecked(settings->collate);
        m_copies->setValue(settings->copies);
    } else {
        m_shownPrinter = chain();
    }
    UpdateEnabling();
}

void CVunLlDlgDruckOptionen::StorePrinterSettings() {
    report::PrinterSettings* settings =
        m_shownPrinter.IsEmpty() ? nullptr : CVunLlPrinterTable::Get().GetSettings(m_shownPrinter);
    if (settings == nullptr) {
        return;
    }
    if (m_paperSizes->currentIndex() >= 0) {
        settings->paperSize = m_paperSizes->currentData().toInt();
    }
    if (m_paperSources->currentIndex() >= 0) {
        settings->paperSource = m_paperSources->currentData().toString().toStdString();
    }
    const int copies = m_copies->value();
    settings->copies = copies >= 1 && copies <= 99 ? copies : 1;
    settings->collate = m_collate->isChecked();
}

void CVunLlDlgDruckOptionen::OnFormatChanged() {
    const OutputFormatRow& row = ChosenRow();
    // A text file holds every page.
    const bool ranges = row.format != PrintMsg::TxtFormat;
    for (QWidget* control : std::initializer_list<QWidget*>{m_allPages, m_somePages, m_pageRanges}) {
        control->setEnabled(ranges);
    }
    if (!row.toFile) {
        return;
    }
    const std::string extension = m_exportTemplate ? m_exportExtension.Str() : std::string(VunResText(row.extension));
    std::filesystem::path path = ToPath(m_file->text().trimmed());
    if (!path.empty()) {
        path.replace_extension(extension);
        m_file->setText(ToQString(PathForDisplay(path)));
    }
}

void CVunLlDlgDruckOptionen::OnBrowse() {
    const OutputFormatRow& row = ChosenRow();
    const std::string extension = m_exportTemplate ? m_exportExtension.Str() : std::string(VunResText(row.extension));
    const std::string filter = m_exportTemplate
                                   ? Filled(DialogText::ExportFilter, {m_exportText.Str(), extension, extension})
                                   : std::string(VunResText(row.filter));
    const std::filesystem::path current = ToPath(m_file->text().trimmed());
    CVunFileDialog dialog(CVunFileDialog::Kind::Save, extension, current, filter, this);
    dialog.setWindowTitle(Text(m_exportTemplate ? PrintMsg::PdfTitle : row.dialogTitle));
    std::error_code error;
    dialog.SetInitialDir(std::filesystem::is_directory(current, error) ? current : current.parent_path());
    if (dialog.DoModal()) {
        m_file->setText(ToQString(PathForDisplay(dialog.GetPathName())));
    }
}

// The printer's own settings dialog edits the settings that the program run keeps for it.
void CVunLlDlgDruckOptionen::OnProperties() {
    if (m_printers->currentIndex() < 0) {
        return;
    }
    StorePrinterSettings();
    const chain name(m_printers->currentText().toStdString());
    report::PrinterSettings* settings = CVunLlPrinterTable::Get().GetSettings(name);
    QPrinter printer(QPrinterInfo::printerInfo(m_printers->currentText()), QPrinter::HighResolution);
    if (settings == nullptr || !printer.isValid()) {
        PrintError(PrintMsg::PrinterSettingsUnreadable, {name.Str()});
        return;
    }
    report::ApplyPrinterSettings(printer, *settings);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        *settings = report::ReadPrinterSettings(printer, *settings);
    }
    OnPrinterSelected();
}

bool CVunLlDlgDruckOptionen::OnOK() {
    const OutputFormatRow& row = ChosenRow();
    const std::filesystem::path path = ToPath(m_file->text().trimmed());
    const chain ranges(m_pageRanges->text().trimmed().toStdString());
    if (m_somePages->isChecked() && m_somePages->isEnabled() && ranges.IsEmpty()) {
        return RefuseInput(*m_pageRanges, PrintMsg::InvalidPageRange);
    }
    if (row.toFile) {
        std::error_code error;
        if (path.empty()) {
            FocusControl(*m_file);
            PrintError(PrintMsg::MissingDirectory, {""});
            return false;
        }
        if (std::filesystem::exists(path, error)) {
            const MessageAnswer replace =
                VunMsgBox(Filled(PrintMsg::OverwriteFile, {PathForDisplay(path)}), VunResText(Msg::MessageCaption),
                          {MessageIcon::Question, MessageButtons::YesNo, true});
            if (replace != MessageAnswer::Yes) {
                FocusControl(*m_file);
                return false;
            }
            if (!CVunFilePath(path).Delete()) {
                FocusControl(*m_file);
                return false;
            }
        }
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        if (!std::filesystem::is_directory(folder, error)) {
            FocusControl(*m_file);
            PrintError(PrintMsg::MissingDirectory, {PathForDisplay(folder)});
            return false;
        }
    } else if (m_keepPrinter->isChecked()) {
        CVunLlPrinterTable::Get().SelectDefault(chain(m_printers->currentText().toStdString()));
    }
    StorePrinterSettings();
    m_choice.output = row;
    m_choice.path = path;
    m_choice.pageRanges = m_somePages->isChecked() && m_somePages->isEnabled() ? ranges : chain();
    m_choice.showResult = m_open->isChecked();
    m_choice.copies = m_copies->isEnabled() ? m_copies->value() : 1;
    m_choice.printer = row.toFile ? chain() : chain(m_printers->currentText().toStdString());
    return true;
}

bool QtPrintUi::OptionsDialog(CVunLlJob& job, PrintChoice& choice) {
    CVunLlDlgDruckOptionen dialog(job, choice);
    if (!dialog.DoModal()) {
        return false;
    }
    choice = dialog.Choice();
    return true;
}

void QtPrintUi::Preview(report::Job& engine, const chain& title) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, DialogParent());
    const QString caption = Text(PrintMsg::PreviewTitle);
    dialog.setWindowTitle(title.IsEmpty() ? caption : caption + " - " + ToQString(title.Str()));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&engine](QPrinter* target) { engine.PaintPreview(*target); });
    dialog.exec();
}
