/*
 * Adds four panes to the status bar and refreshes them together whenever the caret moves. One
 * closure reads caret, line record and page count from the view and its document, and it runs once
 * at the start to replace the sample texts.
 */
#include "workbench/ui/frame/status_panes.h"

#include <QStatusBar>

#include "framework/ui/controls/label.h"
#include "framework/ui/qt_text.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/frame/frame_texts.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

// Wide enough for the sample, so that the panes keep still while the numbers change.
QLabel* AddPane(QStatusBar& bar, const QString& sample) {
    auto* pane = new CVunLabel(sample);
    pane->setContentsMargins(6, 0, 6, 0);
    // Measured while the label still holds the sample; 888 reserves room for three digits.
    pane->setMinimumWidth(pane->sizeHint().width());
    bar.addPermanentWidget(pane);
    return pane;
}

}  // namespace

void AddStatusPanes(QStatusBar& bar, CScanTextView& view) {
    QLabel* mode = AddPane(bar, UiText(FrameMsg::InsertPane));
    QLabel* page = AddPane(bar, UiText(FrameMsg::PagePane, 888, 888));
    QLabel* line = AddPane(bar, UiText(FrameMsg::LinePane, 88888));
    QLabel* column = AddPane(bar, UiText(FrameMsg::ColumnPane, 888));

    const auto update = [=, &view] {
        CScanDoc& document = view.Document();
        // There may be no record for the caret's line, as the null checks below allow for; page
        // and line then show 0.
        const ScanLineRecord* record = document.GetLine(view.Caret().Line());
        mode->setText(UiText(view.IsInsertMode() ? FrameMsg::InsertPane : FrameMsg::OverwritePane));
        page->setText(UiText(FrameMsg::PagePane, record ? record->page : 0, document.GetPageCount()));
        line->setText(UiText(FrameMsg::LinePane, record ? record->pageLine : 0));
        column->setText(UiText(FrameMsg::ColumnPane, view.Caret().Column()));
        for (QLabel* pane : {mode, page, line, column}) {
            pane->setEnabled(document.HasContent());
        }
    };
    // With the bar as context, Qt drops the connection when the bar ends, so the closure does not
    // write to deleted labels.
    QObject::connect(&view, &CScanTextView::CaretChanged, &bar, update);
    update();
}
