/*
 * Prints from a clone, so the caller's document keeps its form feeds and layout. The form feeds
 * become page breaks of text blocks before the clone is laid out for the printer.
 */
#include "framework/ui/companion/text_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

#include "platform/host/host.h"

namespace {

void BreakPagesAtFormFeeds(QTextDocument& text) {
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (QTextCursor at = text.find("\f"); !at.isNull(); at = text.find("\f", at)) {
        at.removeSelectedText();
        // Only a block can carry a page break, so "a\fb" is split in two and the break goes to
        // "b".
        if (!at.atBlockStart()) {
            at.insertBlock(QTextBlockFormat());
        }
        // A break at the very start or end of the text would print an empty page.
        if (!at.atStart() && !at.atEnd()) {
            at.mergeBlockFormat(newPage);
        }
    }
}

}  // namespace

void PrintTextDocument(QPrinter& printer, const QTextDocument& text) {
    const WaitCursor wait;
    // Given a page size, Qt adds no margins of its own.
    const std::unique_ptr<QTextDocument> pages(text.clone());
    pages->setUndoRedoEnabled(false);
    BreakPagesAtFormFeeds(*pages);
    QTextOption option = pages->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pages->setDefaultTextOption(option);
    pages->setDocumentMargin(0);
    // Text must be measured in the printer's resolution, since the page size below is in the
    // printer's pixels.
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setPageSize(QSizeF(printer.width(), printer.height()));
    pages->print(&printer);
}
