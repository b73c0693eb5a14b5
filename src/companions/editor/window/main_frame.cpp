/*
 * Holds the editor's documents in an MDI area and ties them to the status bar, the settings and
 * the desktop session. Documents report caret and focus through callbacks, and the frame answers
 * by refreshing the panes or offering to reload a file changed on disk. Files handed over from
 * outside wait until no dialog is open, then go to a window that already shows them or to a new
 * one. Closing first asks about each changed document, and only when none refuses are the settings
 * stored and the windows closed.
 */
#include "companions/editor/window/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>

#include "base/texts/texts.h"
#include "companions/editor/editor_texts.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/windows.h"
#include "platform/os/paths.h"

namespace {

// The widths of the status panes, in average characters: value and label, for column, line and page.
constexpr int kPaneWidths[] = {8, 7, 8, 7, 11, 7};

constexpr int kDialogRetryMs = 100;

// A dialog may be at work on a document, so what comes from outside waits until none is open.
void WhenNoDialogIsOpen(QObject& context, std::function<void()> task) {
    // Popups count too, so an open menu also delays the task. With nothing open it runs at once,
    // inside this call.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // The timer is bound to the context and is dropped with it, so the task cannot run on a
        // destroyed window.
        QTimer::singleShot(kDialogRetryMs, &context,
                           [&context, task = std::move(task)] { WhenNoDialogIsOpen(context, task); });
        return;
    }
    task();
}

QLabel* AddPane(QStatusBar& bar, const QString& text, int characters) {
    auto* pane = new QLabel(text);
    pane->setMinimumWidth(pane->fontMetrics().averageCharWidth() * characters);
    pane->setAlignment(Qt::AlignCenter);
    bar.addPermanentWidget(pane);
    return pane;
}

}  // namespace

// Members are initialised in the order of their declaration, so m_ini must be declared before
// m_settings, which is read from it.
EditorFrame::EditorFrame(std::filesystem::path ini)
    : m_ini(std::move(ini)),
      m_settings(EditorSettings::Read(m_ini)),
      m_area(new QMdiArea),
      m_modeText(new QLabel),
      m_printer(QPrinter::HighResolution) {
    setWindowTitle(UiText(EditMsg::ApplicationName));
    setContextMenuPolicy(Qt::NoContextMenu);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setBackground(QColor(192, 192, 192));
    setCentralWidget(m_area);

    QStatusBar& bar = *statusBar();
    bar.setSizeGripEnabled(true);
    bar.addWidget(m_modeText, 1);
    m_column = AddPane(bar, {}, kPaneWidths[0]);
    AddPane(bar, UiText(EditMsg::ColumnLabel), kPaneWidths[1]);
    m_line = AddPane(bar, {}, kPaneWidths[2]);
    AddPane(bar, UiText(EditMsg::LineLabel), kPaneWidths[3]);
    m_page = AddPane(bar, {}, kPaneWidths[4]);
    AddPane(bar, UiText(EditMsg::PageLabel), kPaneWidths[5]);

    CreateCommands();
    UpdateMenus();
    connect(m_area, &QMdiArea::subWindowActivated, this, &EditorFrame::ShowDocumentState);
    // When the desktop session ends, every changed document is asked about, and a cancel keeps the session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Without this permission no dialog may be shown, so the documents are not asked about.
        if (manager.allowsInteraction()) {
            const bool mayEnd = QueryCloseAll();
            // Gives up the right to interact, which only one program holds at a time, before the
            // answer is passed on.
            manager.release();
            if (!mayEnd) {
                manager.cancel();
            }
        }
    });
}

// The documents report to this window until they are gone.
EditorFrame::~EditorFrame() {
    // Activation changes while the windows go would otherwise call ShowDocumentState on a frame
    // that is being taken down.
    m_area->disconnect(this);
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        window->disconnect(this);
        // Deleted here, while the frame's members still exist. Left to the base class, the
        // documents would go after those members, and their callbacks use them.
        delete window;
    }
}

void EditorFrame::ShowMainWindow() {
    const QRect place(m_settings.left, m_settings.top, m_settings.width, m_settings.height);
    // A frame that was closed minimized opens as a normal window, without the stored rectangle.
    if (m_settings.style != EditorSettings::Style::Minimized) {
        if (m_settings.HasSize()) {
            resize(place.size());
        }
        // An overlap with the desktop is enough. A stored left edge of 5000 on a desktop 1920 wide
        // does not overlap, and the window system then chooses the place.
        if (m_settings.HasPlace() && place.intersects(screen()->availableVirtualGeometry())) {
            move(place.topLeft());
        }
    }
    if (m_settings.style == EditorSettings::Style::Maximized) {
        showMaximized();
        return;
    }
    show();
    // A place stored on a larger screen, or at a smaller scale, is kept inside this screen, frame and all.
    const QSize frame = frameGeometry().size() - size();
    // The frame's thickness can be measured only once the window is shown. With 1366 x 768
    // available and a frame adding 2 x 30, the content gets at most 1364 x 738.
    resize(size().boundedTo(screen()->availableGeometry().size() - frame));
    VunWndPosLimitToDesktop(*this);
}

void EditorFrame::closeEvent(QCloseEvent* event) {
    // Comes before anything is stored or closed, so a cancel leaves settings and documents as they
    // were, apart from those already saved.
    if (!QueryCloseAll()) {
        event->ignore();
        return;
    }
    using Style = EditorSettings::Style;
    m_settings.style = isMinimized() ? Style::Minimized : isMaximized() ? Style::Maximized : Style::Normal;
    if (m_settings.style == Style::Maximized) {
        // The size of a maximized window is not worth restoring: with these values HasPlace and
        // HasSize are false at the next start, and only the style takes effect.
        m_settings.left = m_settings.top = m_settings.width = m_settings.height = EditorSettings::kDefaultPlace;
    } else {
        // pos() includes the frame and size() does not, which matches move() and resize() in
        // ShowMainWindow. With geometry() the window would shift by its frame from one start to
        // the next.
        const QRect rect = m_settings.style == Style::Minimized ? normalGeometry() : QRect(pos(), size());
        m_settings.left = rect.left();
        m_settings.top = rect.top();
        m_settings.width = rect.width();
        m_settings.height = rect.height();
    }
    m_settings.Write(m_ini);
    // QueryCloseAll has asked already, and a document answered with No is still marked as changed,
    // so a plain close would ask again. Documents() returns a list of its own, which closing
    // windows does not disturb.
    for (DocumentWindow* document : Documents()) {
        document->CloseWithoutAsking();
    }
    QMainWindow::closeEvent(event);
}

bool EditorFrame::QueryCloseAll() {
    const auto saveAs = [this](DocumentWindow& document) { return SaveAsDialog(document); };
    // Stops at the first refusal; later documents are not asked about, and those saved before it
    // stay saved.
    return std::ranges::all_of(Documents(),
                               [&](DocumentWindow* document) { return document->QuerySaveChanges(saveAs); });
}

DocumentWindow* EditorFrame::ActiveDocument() const {
    QMdiSubWindow* current = m_area->currentSubWindow();
    // An empty list gives null here and the cast passes it on, so callers must expect null when no
    // document is open.
    return dynamic_cast<DocumentWindow*>(current ? current
                                                 : m_area->subWindowList(QMdiArea::ActivationHistoryOrder).value(0));
}

std::vector<DocumentWindow*> EditorFrame::Documents() const {
    std::vector<DocumentWindow*> documents;
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (auto* document = dynamic_cast<DocumentWindow*>(window)) {
            documents.push_back(document);
        }
    }
    return documents;
}

DocumentWindow& EditorFrame::NewDocument() {
    auto* document = new DocumentWindow(m_settings.Font(),
                                        {.caretMoved =
                                             [this](DocumentWindow& moved) {
                                                 // A document in the background must not refresh the
                                                 // panes, which show the one in front.
                                                 if (&moved == ActiveDocument()) {
                                                     ShowDocumentState();
                                                 }
                                             },
                                         .gotFocus =
                                             [this](DocumentWindow& focused) {
                                                 ShowDocumentState();
                                                 // Put off until the focus change is complete,
                                                 // because a message box opened in the middle of it
                                                 // would move the focus itself. The QPointer turns
                                                 // null if the document is deleted in the meantime.
                                                 QTimer::singleShot(0, this, [this, document = QPointer(&focused)] {
                                                     if (document) {
                                                         ReloadIfChanged(*document, EditMsg::ChangedOnFocus);
                                                     }
                                                 });
                                             }});
    Adopt(*document);
    return *document;
}

void EditorFrame::Adopt(DocumentWindow& document) {
    document.saveAs = [this](DocumentWindow& unnamed) { return SaveAsDialog(unnamed); };
    // Queued, because the signal comes while the document is still being destroyed; the menus are
    // updated afterwards from the event loop.
    connect(&document, &QObject::destroyed, this, &EditorFrame::UpdateMenus, Qt::QueuedConnection);
    // Worked out before the new window joins the area, where it could itself be the active one.
    // The first document opens maximized, later ones follow the state of the one in front.
    const bool maximized = !ActiveDocument() || ActiveDocument()->isMaximized();
    m_area->addSubWindow(&document);
    if (maximized) {
        document.showMaximized();
    } else {
        document.show();
    }
    m_area->setActiveSubWindow(&document);
    document.Control().setFocus();
    UpdateMenus();
}

DocumentWindow& EditorFrame::OpenNamed(const std::filesystem::path& path, DisplayMode mode) {
    DocumentWindow& document = NewDocument();
    // Load has already shown its message when it fails. The empty document then takes the path, so
    // saving can create the file.
    if (!document.Load(path, mode, m_settings.Font())) {
        document.Name(path, mode);
    }
    ShowDocumentState();
    return document;
}

// Asked only for the document in front: others get the focus in passing.
void EditorFrame::ReloadIfChanged(DocumentWindow& document, TextId question) {
    // The order matters: HasFileChanged uses up the change, so it is asked only for the document
    // in front. One in the background keeps its change until its turn comes. After a No the
    // question returns only when the file changes again.
    if (&document == ActiveDocument() && document.HasFileChanged() &&
        ShowEditorMessage(VunResText(question), MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        document.Load(document.Path(), document.Mode(), m_settings.Font());
    }
}

void EditorFrame::OnHandOver(const MvCmdLineRecord& record) {
    // Clears the minimized bit alone, so a maximized frame comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // The record is captured by value because the task runs after this call has returned, possibly
    // much later if a dialog is open.
    QTimer::singleShot(0, this, [this, record] { WhenNoDialogIsOpen(*this, [this, record] { TakeOver(record); }); });
}

void EditorFrame::TakeOver(const MvCmdLineRecord& record) {
    const DisplayMode mode = record.ansi ? DisplayMode::Ansi : DisplayMode::Oem;
    DocumentWindow* document = ActiveDocument();
    if (!record.file.empty()) {
        const auto documents = Documents();
        const auto same = std::ranges::find_if(documents, [&](DocumentWindow* open) {
            // Untitled documents are passed over because InsertFile can give them the path of a
            // file they merely took text from.
            return !open->IsUntitled() && os::IsSameFile(open->Path(), record.file);
        });
        if (same == documents.end()) {
            document = &OpenNamed(record.file, mode);
        } else {
            document = *same;
            m_area->setActiveSubWindow(document);
            if (document->HasFileChanged() &&
                ShowEditorMessage(VunResText(EditMsg::ChangedOnHandOver), MessageIcon::Question,
                                  MessageButtons::YesNo) == MessageAnswer::Yes) {
                // Reloads in the mode of the record, which may differ from the present one. If the
                // file is unchanged or the answer is No, the document keeps its mode.
                document->Load(record.file, mode, m_settings.Font());
            }
        }
    }
    // Null when the record names no file and no document is open; otherwise a record without a
    // file brings the active document to the front.
    if (document) {
        m_area->setActiveSubWindow(document);
        document->showMaximized();
        document->Control().setFocus();
    }
}

void EditorFrame::ShowDocumentState() {
    DocumentWindow* document = ActiveDocument();
    // Reached when no document is left, so the panes do not keep the figures of a closed one.
    if (!document) {
        m_modeText->setText("    ");
        m_column->clear();
        m_line->clear();
        m_page->clear();
        return;
    }
    m_modeText->setText(UiText(document->Mode() == DisplayMode::Oem ? EditMsg::ModeOem : EditMsg::ModeAnsi));
    const DocumentWindow::Position position = document->CaretPosition();
    m_column->setText(QString::number(position.column));
    m_line->setText(QString::number(position.line));
    m_page->setText(QStringLiteral("%1/%2").arg(position.page).arg(position.pages));
}
