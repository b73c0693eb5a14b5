/*
 * Leads page setup, preview and printing through one QPrinter, so a choice made in one dialog
 * holds in the next. Preview and Print both draw with PrintOn and therefore break lines and pages
 * by the same rules.
 */
#include "companions/viewer/document/printing.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>

#include "base/messages.h"
#include "companions/viewer/viewer_texts.h"
#include "framework/ui/companion/text_printing.h"

namespace {

constexpr double kMarginMillimetres = 12.7;

}  // namespace

QPrinter& MvPrinting::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
        // Adding a number to empty margins sets all four sides, here to half an inch.
        m_printer->setPageMargins(QMarginsF() + kMarginMillimetres, QPageLayout::Millimeter);
    }
    return *m_printer;
}

void MvPrinting::Setup(QWidget& parent) {
    QPageSetupDialog(&Printer(), &parent).exec();
}

void MvPrinting::Preview(const QTextDocument& text, const QString& title, QWidget& parent) {
    Printer().setDocName(title);
    QPrintPreviewDialog dialog(&Printer(), &parent);
    const QSize screen = parent.screen()->availableSize();
    // An available area of 1920 by 1080 gives 900 by 918.
    dialog.resize(QSize(900, 1000).boundedTo(screen * 0.85));
    // The references captured here stay valid because exec returns before the dialog and the text
    // go.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* printer) { PrintOn(*printer, text); });
    dialog.exec();
}

void MvPrinting::Print(const QTextDocument& text, const QString& title, QWidget& parent) {
    Printer().setDocName(title);
    if (QPrintDialog(&Printer(), &parent).exec() == QDialog::Accepted) {
        PrintOn(Printer(), text);
        // The state tells of a failure only after the drawing, so it is asked last.
        if (Printer().printerState() == QPrinter::Error) {
            VunMsgError(ViewMsg::PrintFailed);
        }
    }
}

void MvPrinting::PrintOn(QPrinter& printer, const QTextDocument& text) {
    PrintTextDocument(printer, text);
}
