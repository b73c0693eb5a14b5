/*
 * Starts Qt off screen once for the process and plays the user of modal dialogs. A test queues
 * steps with OnDialog, OnMessage or OnFileDialog; a timer then looks for the active modal dialog
 * and runs the front step on it, even inside the dialog's own event loop. Steps are therefore
 * queued before the action that opens the dialog.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include "framework/ui/application.h"
#include "support/ui/ui_test.h"

void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace test {

namespace {

// Qt must end before the statics of its libraries do.
class QtLifetime : public testing::Environment {
public:
    static inline std::unique_ptr<QApplication> application;

    // GoogleTest calls this after the last test, while main still runs.
    void TearDown() override { application.reset(); }
};

// The initializer registers the environment before main begins; GoogleTest then owns the object.
[[maybe_unused]] const auto* const kLifetime = testing::AddGlobalTestEnvironment(new QtLifetime);

void PrintWhatMatters(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && !message.startsWith("This plugin does not support")) {
        std::cerr << message.toStdString() << '\n';
    }
}

}  // namespace

void StartQt() {
    if (QApplication::instance()) {
        return;
    }
    // Programs that a test starts are to find no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintWhatMatters);
    QtLifetime::application = CreateQtApplication("VUN-Kavro");
    // The platform was read when the application was made, so it can be taken back for child
    // processes.
    qunsetenv("QT_QPA_PLATFORM");
    QApplication::setQuitOnLastWindowClosed(false);
}

UiSession::UiSession() {
    StartQt();
    m_host = std::make_unique<QtHost>();
    m_context = std::make_unique<QObject>();
    ServeSoon();
}

UiSession::~UiSession() {
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " expected dialog(s) never appeared";
    // Widgets given to deleteLater are destroyed now instead of during a later test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void UiSession::OnDialog(std::function<void(QDialog&)> step) {
    m_steps.push_back(std::move(step));
}

void UiSession::OnMessage(const QString& part, const QString& button) {
    // Captures copies, because the step runs after OnMessage has returned.
    OnDialog([=](QDialog& dialog) {
        EXPECT_TRUE(ShownText(dialog).contains(part))
            << "expected: " << part.toStdString() << "\nshown: " << ShownText(dialog).toStdString();
        Click(dialog, button);
    });
}

void UiSession::OnFileDialog(const std::string& path) {
    OnDialog([=](QDialog& dialog) {
        // The name of the input in Qt's own file dialog, which Field finds as an object name when
        // no label matches.
        Field<QLineEdit>(dialog, "fileNameEdit").setText(QString::fromStdString(path));
        dialog.accept();
    });
}

// A new timer each time, since one that is being handled does not fire in the dialogs that a step opens.
void UiSession::ServeSoon() {
    // The context object stops the timer when the session ends.
    QTimer::singleShot(2, m_context.get(), [this] {
        ServeSoon();
        ServeDialog();
    });
}

void UiSession::ServeDialog() {
    const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The timer goes on firing while a step waits, so the dialog being served must be passed over.
    if (!dialog || m_serving.contains(dialog) || m_ignored.contains(dialog->windowTitle())) {
        return;
    }
    const std::string shown = ShownText(*dialog).toStdString();
    if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << shown;
        dialog->done(QDialog::Rejected);
        return;
    }
    // Taken out of the queue before it runs, so a dialog opened by this step meets the next one.
    const auto step = std::move(m_steps.front());
    m_steps.pop_front();
    m_serving << dialog;
    try {
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        if (!qobject_cast<QFileDialog*>(dialog)) {
            EXPECT_EQ(LayoutFaults(*dialog), std::vector<std::string>()) << shown;
        }
        // An exception must not pass through Qt's event loop, so it becomes a test failure here.
        step(*dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << " in dialog: " << shown;
    }
    // Nested dialogs finish innermost first, so the last entry is this one.
    m_serving.removeLast();
    // The QPointer is null if the step led to the dialog's deletion.
    if (dialog && dialog->isVisible()) {
        ADD_FAILURE() << "dialog left open: " << shown;
        dialog->done(QDialog::Rejected);
    }
}

}  // namespace test
