#include "framework/ui/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include "framework/ui/controls/label.h"
#include "framework/ui/controls/progress_bar.h"
#include "framework/ui/dialogs/row_choice_dialog.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPumpInterval = 40ms;

QMessageBox::Icon IconOf(MessageIcon icon) {
    constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                            QMessageBox::Warning, QMessageBox::Information};
    return kIcons[static_cast<int>(icon)];
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    constexpr QMessageBox::StandardButtons kButtons[] = {QMessageBox::Ok, QMessageBox::Ok | QMessageBox::Cancel,
                                                         QMessageBox::Yes | QMessageBox::No,
                                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel};
    return kButtons[static_cast<int>(buttons)];
}

constexpr std::pair<MessageAnswer, QMessageBox::StandardButton> kAnswers[] = {
    {MessageAnswer::Ok, QMessageBox::Ok},
    {MessageAnswer::Cancel, QMessageBox::Cancel},
    {MessageAnswer::Yes, QMessageBox::Yes},
    {MessageAnswer::No, QMessageBox::No},
};

// A message is plain text; only the addresses in it, of a page, a file or a mailbox, become links that open.
void ShowText(QMessageBox& box, const QString& text) {
    static const QRegularExpression kAddress(R"((?:https?|file)://[^\s<>"]*[^\s<>".,;:!?)]|mailto:[^\s<>"]*\w)");
    QString html;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& address : kAddress.globalMatch(text)) {
        const QString target = address.captured();
        html += text.mid(done, address.capturedStart() - done).toHtmlEscaped() + "<a href=\"" + target.toHtmlEscaped() +
                "\">" + target.toHtmlEscaped() + "</a>";
        done = address.capturedEnd();
    }
    if (done == 0) {
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        return;
    }
    html += text.mid(done).toHtmlEscaped();
    box.setTextFormat(Qt::RichText);
    box.setText("<span style=\"white-space:pre-wrap\">" + html + "</span>");
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, &box, OpenLink);
    }
}

MessageAnswer RunBox(const HostMessage& message, bool* doNotShowAgain = nullptr) {
    const MessageStyle& style = message.style;
    QMessageBox box(IconOf(style.icon),
                    message.caption.empty() ? QApplication::applicationName() : ToQString(message.caption), {},
                    ButtonsOf(style.buttons), DialogParent());
    ShowText(box, ToQString(message.text).remove('\r'));
    for (const auto& [answer, button] : kAnswers) {
        if (answer == style.DefaultAnswer()) {
            box.setDefaultButton(button);
        }
    }
    if (doNotShowAgain != nullptr) {
        box.setCheckBox(new QCheckBox(UiText(UiMsg::DoNotShowAgain), &box));
    }

    const ArrowCursor cursor;
    const int pressed = box.exec();
    if (doNotShowAgain) {
        *doNotShowAgain = box.checkBox()->isChecked();
    }
    for (const auto& [answer, button] : kAnswers) {
        if (button == pressed) {
            return answer;
        }
    }
    return style.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

// The usual name comes first; office suites know the others.
QStringList MimeTypesOf(ClipboardFormat format) {
    if (format == ClipboardFormat::RichText) {
        return {"text/rtf", "text/richtext", "application/rtf"};
    }
    return {"application/x-vun-grid-records"};
}

// Whatever could start a command or end a window.
bool IsHeldOffWhileBusy(QEvent::Type type) {
    constexpr QEvent::Type kTypes[] = {
        QEvent::KeyPress,
        QEvent::KeyRelease,
        QEvent::Shortcut,
        QEvent::ShortcutOverride,
        QEvent::InputMethod,
        QEvent::ContextMenu,
        QEvent::MouseButtonPress,
        QEvent::MouseButtonRelease,
        QEvent::MouseMove,
        QEvent::Wheel,
        QEvent::MouseButtonDblClick,
        QEvent::TouchBegin,
        QEvent::DragEnter,
        QEvent::DragMove,
        QEvent::Drop,
        QEvent::Close,
        QEvent::Quit,
        QEvent::Timer,
        QEvent::SockAct,
    };
    return std::ranges::find(kTypes, type) != std::end(kTypes);
}

}  // namespace

QtHost::QtHost() {
    RestartPatience();
    // While the event loop turns by itself, as between the steps of a run, it must get every click.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [this] {
        if (!m_pumping) {
            RestartPatience();
            m_escape = m_escape && !m_progress.empty();
        }
    });
}

QtHost::~QtHost() {
    delete m_display;
}

MessageAnswer QtHost::ShowMessage(const HostMessage& message) {
    // A box that is raised by painting inside an operation must still take input.
    const QScopedValueRollback takeInput(m_pumping, false);
    return RunBox(message);
}

WarningAnswer QtHost::ShowSuppressibleWarning(std::string_view text, MessageIcon icon) {
    const QScopedValueRollback takeInput(m_pumping, false);
    const HostMessage message{std::string(text), std::string(VunResText(UiMsg::WarningCaption)),
                              MessageStyle{icon, MessageButtons::YesNo}};
    WarningAnswer answer;
    answer.yes = RunBox(message, &answer.doNotShowAgain) == MessageAnswer::Yes;
    return answer;
}

std::optional<std::size_t> QtHost::ChooseRow(const HostTable& table) {
    const QScopedValueRollback takeInput(m_pumping, false);
    CVunRowChoiceDlg dialog(table);
    return dialog.DoModal() ? std::optional(dialog.GetChosenRow()) : std::nullopt;
}

void QtHost::BeginProgress(std::string_view text) {
    if (m_progress.empty()) {
        m_progressVisibleFrom = Clock::now() + kPatience;
        m_escape = false;
    }
    m_progress.push_back({ToQString(text)});
}

void QtHost::ShowProgress(int percent) {
    if (!m_progress.empty()) {
        m_progress.back().percent = percent;
        UpdateProgressDisplay();
        KeepWindowsAlive();
    }
}

void QtHost::EndProgress() {
    if (!m_progress.empty()) {
        m_progress.pop_back();
    }
    if (m_progress.empty()) {
        delete m_display;
    }
}

void QtHost::UpdateProgressDisplay() {
    if (m_progress.empty() || !m_window || Clock::now() < m_progressVisibleFrom) {
        return;
    }
    if (!m_display) {
        m_display = new CVunStatusBarProgress(*m_window->statusBar(), {});
    }
    m_display->SetText(m_progress.back().text);
    m_display->Bar().SetPos(m_progress.back().percent);
}

void QtHost::BeginWait() {
    if (m_waitDepth++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void QtHost::EndWait() {
    if (--m_waitDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

bool QtHost::EscapePressed() {
    KeepWindowsAlive();
    return std::exchange(m_escape, false);
}

void QtHost::KeepWindowsAlive() {
    if (m_pumping || Clock::now() < m_nextPump) {
        return;
    }
    UpdateProgressDisplay();
    PumpEvents([] { QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers); });
}

void QtHost::ShowWindowsNow() {
    if (m_pumping) {
        return;
    }
    // A window that was just shown is exposed by the first round trip to the display, and what is painted then
    // reaches the screen with the second; the event loop would send it only at the next pump.
    PumpEvents([] {
        QGuiApplication::sync();
        QGuiApplication::sync();
    });
}

void QtHost::PumpEvents(void (*process)()) {
    const QScopedValueRollback pumping(m_pumping, true);
    qApp->installEventFilter(this);
    process();
    qApp->removeEventFilter(this);
    m_nextPump = Clock::now() + kPumpInterval;
}

bool QtHost::eventFilter(QObject* /*receiver*/, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!m_pumping || !IsHeldOffWhileBusy(type)) {
        return false;
    }
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_escape = true;
    }
    // Accepting the override keeps the key from becoming a shortcut; ignoring refuses a drop or a close.
    event->setAccepted(type == QEvent::ShortcutOverride || type == QEvent::KeyPress);
    return true;
}

void QtHost::ShowStatus(std::string_view text) {
    if (m_window) {
        m_window->statusBar()->showMessage(ToQString(text));
        KeepWindowsAlive();
    }
}

void QtHost::Beep() {
    QApplication::beep();
}

std::optional<std::string> QtHost::ReadClipboard(ClipboardFormat format) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) {
        return std::nullopt;
    }
    if (format == ClipboardFormat::Text) {
        if (!data->hasText()) {
            return std::nullopt;
        }
        const QString text = data->text().normalized(QString::NormalizationForm_C).replace("\r\n", "\n");
        return ToChain(QString(text).replace('\n', "\r\n")).Str();
    }
    for (const QString& type : MimeTypesOf(format)) {
        if (data->hasFormat(type)) {
            return data->data(type).toStdString();
        }
    }
    return std::nullopt;
}

bool QtHost::WriteClipboard(ClipboardFormat format, std::string_view data, bool add) {
    QClipboard& clipboard = *QApplication::clipboard();
    auto* offer = new QMimeData;
    if (const QMimeData* present = add ? clipboard.mimeData() : nullptr) {
        for (const QString& type : present->formats()) {
            offer->setData(type, present->data(type));
        }
    }
    if (format == ClipboardFormat::Text) {
        offer->setText(ToQString(data).replace("\r\n", "\n"));
    } else {
        const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
        for (const QString& type : MimeTypesOf(format)) {
            offer->setData(type, bytes);
        }
    }
    clipboard.setMimeData(offer);
    return true;
}

ArrowCursor::ArrowCursor() : m_replacesWait(QApplication::overrideCursor() != nullptr) {
    if (m_replacesWait) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
}

ArrowCursor::~ArrowCursor() {
    if (m_replacesWait) {
        QApplication::restoreOverrideCursor();
    }
}

void ShowWindowsNow() {
    if (auto* host = dynamic_cast<QtHost*>(&CurrentHost())) {
        host->ShowWindowsNow();
    }
}

QWidget* DialogParent() {
    for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (window && window->isVisible()) {
            return window;
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) {
            return window;
        }
    }
    return nullptr;
}
