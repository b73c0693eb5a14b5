/*
 * Builds the main window around the text view and keeps its commands in step with the document.
 * Features register bindings through AddCommands; a triggered action goes through RunCommand,
 * which counts the running commands and refreshes the enabled and checked states afterwards. The
 * same refresh follows document notifications and precedes each wait of the event loop. The count
 * also holds back the check for changed files, which a timer starts after activation. Closing asks
 * MayClose first, then stores the placement, then lets the document save.
 */
#include "workbench/ui/frame/main_frame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <chrono>

#include "framework/ui/qt_text.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/frame/command_layout.h"
#include "workbench/ui/frame/status_panes.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

constexpr QSize kDefaultSize(1120, 780);
constexpr QSize kMinimumSize(480, 300);
constexpr std::chrono::milliseconds kRetryInterval(200);

// The size is cut to the desktop first, because std::clamp needs a lower bound no greater than the
// upper one. QRect::right() is the last pixel inside, hence the + 1. On a desktop from 0 to 1919,
// a window 1120 wide stored at left 3000 gets the upper bound 1919 + 1 - 1120 = 800 and opens
// there.
QRect FittedInto(const QRect& desktop, const MainWindowPlacement& stored) {
    const QSize size = QSize(stored.width, stored.height).boundedTo(desktop.size());
    const QPoint corner(std::clamp(stored.left, desktop.left(), desktop.right() + 1 - size.width()),
                        std::clamp(stored.top, desktop.top(), desktop.bottom() + 1 - size.height()));
    return {corner, size};
}

}  // namespace

CScanMainFrame::CScanMainFrame(CScanDoc& document)
    : m_document(document), m_view(new CScanTextView(document, this)), m_actions(BuildMenus(*this)) {
    m_toolBar = BuildToolBar(*this, m_actions);
    setCentralWidget(m_view);
    setMinimumSize(kMinimumSize);
    AddStatusPanes(*statusBar(), *m_view);
    m_view->setFocus();

    m_afterActivation.setSingleShot(true);
    m_afterActivation.callOnTimeout(this, &CScanMainFrame::OnActivated);
    connect(m_view, &CScanTextView::ContextMenuRequested, this, &CScanMainFrame::ShowContextMenu);
    // The dispatcher emits this before each wait for events, so the conditions of the bindings run
    // very often and have to be quick and free of side effects.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CScanMainFrame::UpdateCommands);
    m_document.AddObserver(*this);
    // The observer hears only of later changes, so the first title and command states are set by
    // hand.
    OnStateChanged();
}

CScanMainFrame::~CScanMainFrame() {
    m_document.RemoveObserver(*this);
    // The features must not be called back while they end.
    m_bindings.clear();
    m_closeConditions.clear();
    m_view->SetMarking(nullptr);
    m_view->SetLayer(nullptr);
    // A vector does not promise the order in which it destroys its elements. Popping from the back
    // ends the features in reverse order, so a later one may still use an earlier one.
    while (!m_owned.empty()) {
        m_owned.pop_back();
    }
    // The view outlives the members of this class, and the status bar may end before it.
    m_view->disconnect();
    QAbstractEventDispatcher::instance()->disconnect(this);
}

CScanApp& CScanMainFrame::App() const {
    return m_document.App();
}

void CScanMainFrame::AddCommands(std::initializer_list<CommandBinding> bindings) {
    for (const CommandBinding& added : bindings) {
        // The handler below keeps a reference to this map entry, which stays valid because
        // std::map does not move its nodes. Adding a command again overwrites the entry, and the
        // old connection is cut so that one click does not run it twice.
        const CommandBinding& binding = m_bindings[added.command] = added;
        QAction& action = Action(binding.command);
        action.setVisible(true);
        action.setCheckable(binding.checked != nullptr);
        disconnect(&action, &QAction::triggered, this, nullptr);
        connect(&action, &QAction::triggered, this, [this, &binding] {
            RunCommand([&] {
                // Asked again at the click, since the state may have changed after the last
                // refresh.
                if (binding.run && IsEnabled(binding)) {
                    binding.run();
                }
            });
        });
    }
    UpdateCommands();
}

// Commands can nest, so this is a count and not a flag: 0, 1, 2 and back. The rollback restores it
// even if the work throws, and the inner block ends before the refresh.
void CScanMainFrame::RunCommand(const std::function<void()>& work) {
    {
        const QScopedValueRollback running(m_runningCommands, m_runningCommands + 1);
        work();
    }
    UpdateCommands();
}

// The binding's own condition comes last, so with Needs::ContentAndIdle it can rely on an idle
// document with content. Without such a condition, the needs alone decide.
bool CScanMainFrame::IsEnabled(const CommandBinding& binding) const {
    if (binding.needs != Needs::Nothing && !m_document.IsIdle()) {
        return false;
    }
    if (binding.needs == Needs::ContentAndIdle && !m_document.HasContent()) {
        return false;
    }
    return !binding.enabled || binding.enabled();
}

void CScanMainFrame::UpdateCommands() {
    for (const auto& [command, binding] : m_bindings) {
        Action(command).setEnabled(IsEnabled(binding));
        // setChecked emits toggled but not triggered, so refreshing the mark does not run the
        // command.
        Action(command).setChecked(binding.checked && binding.checked());
    }
    emit CommandsUpdated();
}

void CScanMainFrame::AddToolBarWidget(QWidget* widget, Command before) {
    m_toolBar->insertWidget(&Action(before), widget);
}

void CScanMainFrame::ShowContextMenu(const QPoint& globalPoint) {
    // popup returns at once, so the menu must outlive this function; it deletes itself on closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillContextMenu(*menu, m_actions);
    UpdateCommands();
    menu->popup(globalPoint);
}

void CScanMainFrame::OnLinesChanged() {
    UpdateCommands();
}

void CScanMainFrame::OnStateChanged() {
    const std::filesystem::path& path = m_document.GetPathName();
    const QString name = path.empty() ? ToQString(m_document.GetTitle()) : PathToQString(path.filename());
    // Qt shows an asterisk in place of [*] while the window counts as modified, so the title has
    // to contain it before setWindowModified.
    setWindowTitle(name + "[*] – " + ToQString(App().GetAppName()));
    setWindowModified(m_document.IsModified());
    UpdateCommands();
}

bool CScanMainFrame::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (!isMinimized()) {
                m_view->setFocus();
                // Zero delay lets Qt finish the activation before a check can open a dialog.
                m_afterActivation.start(0);
            }
            break;
        case QEvent::Resize: FitToolBar(*m_toolBar, width()); break;
        // The commands have no tips, and an empty one would wipe out the marker's prompt.
        case QEvent::StatusTip: return true;
        default: break;
    }
    return QMainWindow::event(event);
}

void CScanMainFrame::OnActivated() {
    // The window is also activated between two dialogs of one command, when the document must stay as it is.
    if (m_runningCommands > 0 || QApplication::activeModalWidget()) {
        // The timer is single-shot, so each failed attempt arms it anew until no command or modal
        // dialog is left.
        m_afterActivation.start(kRetryInterval);
        return;
    }
    // As a command, the check raises the count. If its own dialogs activate the window again, that
    // activation waits instead of starting a second check.
    RunCommand([this] {
        m_document.CheckFileChanged();
        if (m_document.IsIdle()) {
            App().CheckUnitsFileChanged();
        }
    });
}

void CScanMainFrame::AddCloseCondition(std::function<bool()> mayClose) {
    m_closeConditions.push_back(std::move(mayClose));
}

bool CScanMainFrame::MayClose() const {
    return m_document.IsIdle() && std::ranges::all_of(m_closeConditions, [](const auto& allows) { return allows(); });
}

void CScanMainFrame::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    // Stored before the question about saving, so the placement is kept even if the user then
    // decides not to close.
    StorePlacement();
    RunCommand([&] { event->setAccepted(m_document.SaveModified()); });
}

void CScanMainFrame::StorePlacement() {
    // In pixels of the screen, so that a session at another scale opens the window as large as it was.
    const qreal ratio = devicePixelRatioF();
    // normalGeometry is the place the window has when neither maximised nor minimised. At a ratio
    // of 1.5 a width of 1120 is stored as 1680, and ShowAsStored divides by the ratio of its own
    // session.
    const QRect normal = normalGeometry();
    App().Settings().mainWindow = {isMaximized(), qRound(normal.left() * ratio), qRound(normal.top() * ratio),
                                   qRound(normal.width() * ratio), qRound(normal.height() * ratio)};
}

void CScanMainFrame::ShowAsStored() {
    MainWindowPlacement stored = App().Settings().mainWindow;
    if (stored.width > 0 && stored.height > 0) {
        const qreal ratio = devicePixelRatioF();
        stored = {stored.maximized, qRound(stored.left / ratio), qRound(stored.top / ratio),
                  qRound(stored.width / ratio), qRound(stored.height / ratio)};
        // The window has no frame yet, so the title bar needs an allowance.
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        setGeometry(FittedInto(screen()->availableVirtualGeometry().adjusted(0, titleBar, 0, 0), stored));
    } else {
        // A width or height of zero counts as no stored placement.
        resize(kDefaultSize.boundedTo(screen()->availableSize() * 0.9));
    }
    // A batch run keeps out of the user's way until it needs the user.
    const bool batch = App().GetBatchMode() != BatchMode::Interactive;
    // Set on each call, since a second call after the batch run has to clear it again before the
    // window is shown.
    setAttribute(Qt::WA_ShowWithoutActivating, batch);
    if (batch) {
        showMinimized();
    } else if (stored.maximized) {
        showMaximized();
    } else {
        showNormal();
    }
}
