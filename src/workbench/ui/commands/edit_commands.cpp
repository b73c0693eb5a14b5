#include "workbench/ui/commands/edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include "workbench/document/scan_doc.h"
#include "workbench/ui/commands/element_menu.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/view/scan_text_view.h"
#include "workbench/view/line_editor.h"

namespace {

// Asking the clipboard means asking another program, which is too slow for every update of the commands.
class ClipboardWatch : public QObject {
public:
    explicit ClipboardWatch(CScanMainFrame& frame) {
        const auto update = [this, &frame] {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            m_hasText = data && (data->hasText() || data->hasFormat("text/rtf") || data->hasFormat("text/richtext") ||
                                 data->hasFormat("application/rtf"));
            frame.UpdateCommands();
        };
        connect(QApplication::clipboard(), &QClipboard::dataChanged, this, update);
        // Not every desktop tells a program in the background of a change.
        connect(qApp, &QApplication::applicationStateChanged, this, update);
        update();
    }

    bool HasText() const { return m_hasText; }

private:
    bool m_hasText = false;
};

// The text is added at the end of the document, which may be far from what the view shows.
void OnPaste(CScanTextView& view) {
    const int firstNewLine = view.Document().GetLineCount() + 1;
    if (view.Document().OpenClipboard() && !view.IsVisible(view.PositionAt(view.TopLeft().Column(), firstNewLine))) {
        view.ShowPosition(firstNewLine, 1, ScanView::kCentred, false);
    }
}

void OnInsertLine(CScanTextView& view) {
    ScanLineEditor(view).InsertMarkedLine(view.Caret().Line(), {}, 1, ScanMarkCode::None);
}

void OnRemoveAllMarks(CScanTextView& view) {
    if (view.Document().RemoveAllMarks()) {
        view.SetMarkMode(ScanMarkMode::Standard);
    }
}

}  // namespace

void AddEditCommands(CScanMainFrame& frame) {
    CScanTextView& view = frame.View();
    const ClipboardWatch& clipboard = frame.Own<ClipboardWatch>(frame);
    frame.Action(Command::InsertElement).setMenu(BuildElementMenu(view));
    frame.AddCommands({
        {Command::Paste, Needs::Idle, [&] { OnPaste(view); }, [&] { return clipboard.HasText(); }},
        {Command::InsertElement, Needs::Idle, {}},
        {Command::InsertLine, Needs::Idle, [&] { OnInsertLine(view); }, [&] { return view.IsInsertMode(); }},
        {Command::DeleteLine, Needs::Idle, [&] { ScanLineEditor(view).DeleteCaretLine(); }},
        {Command::RemoveAllMarks, Needs::ContentAndIdle, [&] { OnRemoveAllMarks(view); }},
    });
}
