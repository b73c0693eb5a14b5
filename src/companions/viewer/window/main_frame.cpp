#include "companions/viewer/window/main_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>

#include "companions/viewer/base_additions.h"
#include "companions/viewer/viewer_texts.h"
#include "companions/viewer/window/find_dialog.h"
#include "framework/ui/companion/mail_message.h"
#include "framework/ui/dialogs/about_dialog.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/font.h"
#include "framework/ui/windows.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace {

constexpr int kIdleRetryMs = 100;
constexpr int kNoticeMs = 5000;

// Qt would take the "&" of "Müller & Sohn" for the mark of an access key.
void NameLastTab(QTabBar& tabs, const CMvDoc& document) {
    tabs.setTabText(tabs.count() - 1, document.Title().replace("&", "&&"));
    tabs.setTabToolTip(tabs.count() - 1, AsPlainToolTip(PathToQString(document.Path())));
}

}  // namespace

CMainFrame::CMainFrame(const QString& title, CMvSettings settings, const QString& supportAddress)
    : m_title(title),
      m_settings(std::move(settings)),
      m_supportAddress(supportAddress),
      m_area(new QMdiArea),
      m_findDialog(new MvFindDialog(*this, [this] { OnFindNext(); })) {
    setWindowTitle(title);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_area->setViewMode(QMdiArea::TabbedView);
    m_area->setDocumentMode(true);
    m_area->setTabsClosable(true);
    m_area->setBackground(palette().window().color().darker(112));
    m_area->findChild<QTabBar*>()->setExpanding(false);
    setCentralWidget(m_area);

    CreateCommands();
    CreateMenus();
    CreateBars();
    UpdateCommands();
    connect(m_area, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommands);

    m_idleTimer.setSingleShot(true);
    m_idleTimer.callOnTimeout(this, &CMainFrame::RunWaitingTasks);
    VunDropInit(*this, [this](const std::vector<std::filesystem::path>& files) {
        for (const auto& file : files) {
            OpenFile(file);
        }
    });
}

// The views report to this window until they are gone.
CMainFrame::~CMainFrame() {
    m_area->disconnect(this);
    qDeleteAll(m_area->subWindowList());
}

void CMainFrame::ShowMainWindow() {
    const QRect rect = m_settings.GetWindowRect(screen()->availableVirtualGeometry());
    move(rect.topLeft());
    resize(rect.size());
    if (m_settings.GetWindowStyle() == WindowStyle::Maximized) {
        setWindowState(Qt::WindowMaximized);
    }
    show();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    const os::IniBatch batch;
    const WindowStyle style = isMinimized()   ? WindowStyle::Minimized
                              : isMaximized() ? WindowStyle::Maximized
                                              : WindowStyle::Normal;
    if (style == WindowStyle::Normal) {
        m_settings.WriteWindowRect({pos(), size()});
    }
    m_settings.WriteWindowStyle(style);
    m_settings.WriteFont();
    m_findDialog->close();
    QMainWindow::closeEvent(event);
}

CMvView* CMainFrame::ActiveView() const {
    QMdiSubWindow* current = m_area->currentSubWindow();
    return dynamic_cast<CMvView*>(current ? current : m_area->subWindowList(QMdiArea::StackingOrder).value(0));
}

std::vector<CMvView*> CMainFrame::Views() const {
    std::vector<CMvView*> views;
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        views.push_back(static_cast<CMvView*>(window));
    }
    return views;
}

bool CMainFrame::OpenFile(const std::filesystem::path& path, bool ansi) {
    std::optional<CMvDoc> document = path.empty() ? std::nullopt : CMvDoc::Open(path, ansi);
    if (!document) {
        return false;
    }
    const WaitCursor wait;
    const std::vector<CMvView*> earlier = Views();
    auto* view = new CMvView(std::move(*document), m_settings.ReadFont(),
                             {.caretMoved = [this] { UpdateCommands(); },
                              .gotFocus = [this] { WhenIdle([this] { ReloadIfChanged(); }); },
                              .contextMenu = [this](const QPoint& global) { ShowContextMenu(global); }});
    for (CMvView* old : earlier) {
        if (os::IsSameFile(old->Document().Path(), view->Document().Path())) {
            m_area->removeSubWindow(old);
            delete old;
        }
    }
    connect(view, &QObject::destroyed, this, &CMainFrame::UpdateCommands, Qt::QueuedConnection);
    m_area->addSubWindow(view);
    view->showMaximized();
    m_area->setActiveSubWindow(view);
    NameLastTab(*m_area->findChild<QTabBar*>(), view->Document());
    view->Control().setFocus();
    UpdateCommands();
    return true;
}

// Only the document in front: others get the focus in passing, and must not push aside the one that was asked for.
void CMainFrame::ReloadIfChanged() {
    if (CMvView* view = ActiveView(); view && view->Document().HasFileChanged()) {
        OpenFile(view->Document().Path(), view->Document().IsAnsi());
    }
}

void CMainFrame::OnHandOver(const MvCmdLineRecord& record) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    front->raise();
    front->activateWindow();
    WhenIdle([this, record] {
        SetOpenAsAnsi(record.ansi);
        OpenFile(record.file);
        if (record.quit) {
            close();
        }
    });
}

void CMainFrame::WhenIdle(std::function<void()> task) {
    m_waitingTasks.push_back(std::move(task));
    m_idleTimer.start(0);
}

void CMainFrame::RunWaitingTasks() {
    while (!m_waitingTasks.empty()) {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            m_idleTimer.start(kIdleRetryMs);
            return;
        }
        const auto task = std::move(m_waitingTasks.front());
        m_waitingTasks.pop_front();
        task();
    }
}

void CMainFrame::OnFileOpen() {
    const std::filesystem::path folder = ActiveView() ? ActiveView()->Document().Path().parent_path() : "";
    CVunFileDialog dialog(CVunFileDialog::Kind::Open, {}, folder, VunResText(ViewMsg::AllFiles), this);
    auto* codePage = new QComboBox;
    for (const chain& name : VunResStringListGet(ViewMsg::CodePages)) {
        codePage->addItem(ToQString(name));
    }
    dialog.AddRow(UiText(ViewMsg::OpenAs), codePage);
    if (dialog.DoModal()) {
        SetOpenAsAnsi(codePage->currentIndex() == 0);
        OpenFile(dialog.GetPathName());
    }
}

void CMainFrame::OnFileSaveCopyAs() {
    const CMvDoc& document = ActiveView()->Document();
    const auto proposal = os::DocumentsFolder() / ToPath(UiText(ViewMsg::CopyName) + document.Title());
    CVunFileDialog dialog(CVunFileDialog::Kind::Save, {}, proposal, VunResText(ViewMsg::AllFiles), this);
    if (dialog.DoModal()) {
        document.SaveCopy(dialog.GetPathName());
    }
}

void CMainFrame::OnSendMail() {
    const CMvMailMessage message{.recipient = m_supportAddress,
                                 .subject = UiText(ViewMsg::MailSubject, ToChain(m_title)),
                                 .attachment = ActiveView()->Document().Path()};
    message.Send(*this);
}

void CMainFrame::OnFind() {
    m_findDialog->Open(ActiveView()->Selection().selectedText());
}

void CMainFrame::OnFindNext() {
    const QString wanted = m_findDialog->Wanted();
    if (wanted.isEmpty()) {
        OnFind();
    } else if (ActiveView()->Find(wanted, m_findDialog->Flags())) {
        statusBar()->clearMessage();
    } else {
        CurrentHost().Beep();
        statusBar()->showMessage(UiText(ViewMsg::NotFound, ToChain(wanted)), kNoticeMs);
    }
}

void CMainFrame::OnFont() {
    if (const auto font = ChooseFixedPitchFont(m_settings.ReadFont(), this)) {
        m_settings.SetFont(*font);
        for (CMvView* view : Views()) {
            view->ApplyFont(m_settings.ReadFont());
        }
    }
}

void CMainFrame::OnAbout() {
    CVunAboutDlg(VunResText(ViewMsg::ApplicationName), VunVersionGetExtern(), CVunApp::Current()->GetReleaseDate(),
                 this)
        .DoModal();
}
