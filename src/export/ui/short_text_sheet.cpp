/*
 * Asks for the short text settings in a sheet of two pages and then generates the short texts of
 * the document. The pages write their values through references, one when it is left and the other
 * when it is applied. After the sheet is accepted the settings are saved, and the levels of the
 * export run, the driver and the format's columns are checked before the generator starts.
 */
#include "export/ui/short_text_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/messages.h"
#include "export/exporter.h"
#include "export/shorttext/short_text_generator.h"
#include "export/shorttext/short_text_texts.h"
#include "export/ui/short_text_sheet_texts.h"
#include "framework/ui/controls/edit_int.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

class CKurztextErzeugenPage final : public CVunPropertyPage {
public:
    // The controls come from the member initializers below and so exist before this body runs. The
    // layouts hand them to the page, which then owns them.
    explicit CKurztextErzeugenPage(ShortTextSettings& settings)
        : CVunPropertyPage(ShortTextUi::GeneratePage), m_settings(settings) {
        auto* lines = new QHBoxLayout;
        lines->addWidget(new CVunLabel(ShortTextUi::Max, m_maxLines));
        lines->addWidget(m_maxLines);
        lines->addWidget(new CVunLabel(ShortTextUi::LinesInPosition));
        lines->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(lines);
        layout->addWidget(m_replace);
        layout->addStretch();
        m_maxLines->SetInt(settings.maxLines);
        m_replace->setChecked(settings.replace);
    }

    // A number that cannot be read returns false before the settings are touched. Otherwise the
    // whole struct is replaced, so a field added to it must be named here too or it falls back to
    // its default.
    bool OnKillActive() override {
        int maxLines = 0;
        if (!m_maxLines->GetIntChecked(maxLines)) {
            return false;
        }
        m_settings = {.maxLines = maxLines, .replace = m_replace->isChecked()};
        return true;
    }

private:
    ShortTextSettings& m_settings;
    CVunEditInt* m_maxLines = VunSpinEditCreate(0, ShortTextSettings::kMaxLines);
    QCheckBox* m_replace = new QCheckBox(UiText(ShortTextUi::Replace));
};

class CKurztextOptionenPage final : public CVunPropertyPage {
public:
    explicit CKurztextOptionenPage(CKurzTextOptionen& options)
        : CVunPropertyPage(ShortTextUi::OptionsPage), m_options(options) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_inProtocol);
        layout->addWidget(m_wholeWords);
        layout->addStretch();
        m_inProtocol->setChecked(options.inProtocol);
        // Shown but not changeable; OnApply passes its value through unchanged.
        m_inProtocol->setEnabled(false);
        m_wholeWords->setChecked(options.wholeWords);
    }

    // Writes directly into the options the caller passed, not into a copy. As the struct is
    // replaced as a whole, both values have to be named.
    bool OnApply() override {
        m_options = {.wholeWords = m_wholeWords->isChecked(), .inProtocol = m_inProtocol->isChecked()};
        return true;
    }

private:
    CKurzTextOptionen& m_options;
    QCheckBox* m_inProtocol = new QCheckBox(UiText(ShortTextUi::InProtocol));
    QCheckBox* m_wholeWords = new QCheckBox(UiText(ShortTextUi::WholeWords));
};

// Both references must stay valid until DoModal returns, because the pages write to them while the
// sheet is open.
bool RunShortTextSheet(QWidget* owner, ShortTextSettings& settings, CKurzTextOptionen& options) {
    CVunPropertySheet sheet(UiText(ShortTextUi::Caption), owner);
    sheet.setObjectName("shortText");
    sheet.AddPage(new CKurztextErzeugenPage(settings));
    sheet.AddPage(new CKurztextOptionenPage(options));
    return sheet.DoModal();
}

void GenerateShortTexts(CScanMainFrame& frame, Exporter& exporter) {
    CScanApp& app = frame.App();
    CScanDoc& document = frame.Document();
    ShortTextSettings settings = ShortTextSettings::Load(app);
    // The settings are a local copy, so after Cancel whatever the first page wrote is dropped
    // unsaved. The options belong to the document and are changed in place.
    if (!RunShortTextSheet(&frame, settings, document.ShortTextOptions())) {
        return;
    }
    // Saved before the checks, so the user's choice is kept even if one of them ends in a message.
    settings.Save(app);

    // The driver of the last export may have gone since, with another selection.
    const OzLevels levels = exporter.Run().GetOzLevels();
    LoadedExportDriver* driver = exporter.List().Driver();
    const ScanFormRecord& format = document.Format().Record();
    // The first failing check alone gives its message. Columns count by the difference of last and
    // first: 5 and 5 means none, 5 and 14 is enough.
    if (!levels.IsKnown() || !driver) {
        VunMsgOk(ShortTextMsg::NoExport);
    } else if (format.ozLast - format.ozFirst <= 0) {
        VunMsgOk(ShortTextMsg::NoOzColumns);
    } else if (format.textLast - format.textFirst <= 0) {
        VunMsgOk(ShortTextMsg::NoTextColumns);
    } else {
        frame.View().Invalidate();
        // The document is marked as modified only if the generator returns true.
        if (CKurzTextGenerate(document, *driver, levels).Generate(settings)) {
            document.SetModifiedFlag();
        }
    }
}

}  // namespace

void AddShortTextCommand(CScanMainFrame& frame) {
    // Frame and exporter are captured by reference and must outlive the command.
    Exporter& exporter = Exporter::Of(frame.App());
    frame.AddCommands({
        {Command::GenerateShortText, Needs::ContentAndIdle,
         [&frame, &exporter] { GenerateShortTexts(frame, exporter); }},
    });
}
