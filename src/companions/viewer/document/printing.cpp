#include "companions/viewer/document/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

#include "base/messages.h"
#include "companions/viewer/viewer_texts.h"

namespace {

constexpr double kMarginMillimetres = 12.7;

void BreakPagesAtFormFeeds(QTextDocument& text) {
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (QTextCursor at = text.find("\f"); !at.isNull(); at = text.find("\f", at)) {
        at.removeSelectedText();
        if (!at.atBlockStart()) {
            at.insertBlock(QTextBlockFormat());
        }
        if (!at.atStart() && !at.atEnd()) {
            at.mergeBlockFormat(newPage);
        }
    }
}

}  // namespace

QPrinter& MvPrinting::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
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
    dialog.resize(QSize(900, 1000).boundedTo(screen * 0.85));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* printer) { PrintOn(*printer, text); });
    dialog.exec();
}

void MvPrinting::Print(const QTextDocument& text, const QString& title, QWidget& parent) {
    Printer().setDocName(title);
    if (QPrintDialog(&Printer(), &parent).exec() == QDialog::Accepted) {
        PrintOn(Printer(), text);
        if (Printer().printerState() == QPrinter::Error) {
            VunMsgError(ViewMsg::PrintFailed);
        }
    }
}

void MvPrinting::PrintOn(QPrinter& printer, const QTextDocument& text) {
    const WaitCursor wait;
    // Given a page size, Qt adds no margins of its own.
    const std::unique_ptr<QTextDocument> pages(text.clone());
    pages->setUndoRedoEnabled(false);
    BreakPagesAtFormFeeds(*pages);
    QTextOption option = pages->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pages->setDefaultTextOption(option);
    pages->setDocumentMargin(0);
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setPageSize(QSizeF(printer.width(), printer.height()));
    pages->print(&printer);
}
