#include "framework/ui/online/update_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include "base/system/version.h"
#include "framework/ui/companion/mail_message.h"
#include "framework/ui/online/online_texts.h"
#include "platform/os/process.h"

namespace {

constexpr int kIntervals[] = {1, 2, 3, 4, 5, 6, 7, 10, 14, 20, 25, 30, 50, 100};

chain Display(const chain& grouped) {
    return CVunProductVersion(grouped).GetExtern();
}

}  // namespace

chain WithLineBreaks(const chain& text) {
    static constexpr std::string_view kBreak = "<br/>";
    const std::string_view rest(text);
    chain result;
    std::size_t start = 0;
    for (std::size_t at = rest.find(kBreak); at != std::string_view::npos; at = rest.find(kBreak, start)) {
        result << rest.substr(start, at - start) << "\r\n";
        start = at + kBreak.size();
    }
    return result << rest.substr(start);
}

CVunUpdateInfoOnlineDlg::CVunUpdateInfoOnlineDlg(UpdateNotice notice, UpdateNoticeMode mode, int interval,
                                                 QWidget* parent)
    : CVunDialog(UiText(OnlineMsg::UpdateCaption, notice.appName), parent, QDialogButtonBox::NoButton),
      m_notice(std::move(notice)),
      m_mode(mode),
      m_interval(interval),
      m_modes(new QButtonGroup(this)),
      m_intervals(new QComboBox) {
    const chain running = CVunProductVersion().GetExtern();
    auto* summary = new QLabel(
        m_notice.newer ? UiText(OnlineMsg::UpdateAvailable, running, m_notice.appName, Display(m_notice.currentVersion))
                       : UiText(OnlineMsg::UpdateCurrent, running));
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setBackgroundRole(QPalette::Base);
    QPalette white = text->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    text->setPalette(white);
    if (m_notice.newer) {
        text->setPlainText(ToQString(WithLineBreaks(m_notice.updateText)).replace("\r\n", "\n"));
    }
    Body().addWidget(summary);
    Body().addWidget(text, 1);

    auto* everyStart = new QRadioButton(UiText(OnlineMsg::ModeNextStart));
    auto* afterInterval = new QRadioButton(UiText(OnlineMsg::ModeInterval));
    auto* notForVersion = new QRadioButton(UiText(OnlineMsg::ModeNotForVersion, Display(m_notice.currentVersion)));
    auto* never = new QRadioButton(UiText(OnlineMsg::ModeNever));
    auto* days = new QLabel(UiText(OnlineMsg::IntervalDays));
    for (const int days : kIntervals) {
        m_intervals->addItem(QString::number(days), days);
    }
    m_intervals->setCurrentIndex(m_intervals->findData(m_interval));
    afterInterval->setAccessibleName(afterInterval->text() + ' ' + days->text());

    m_modes->addButton(everyStart, static_cast<int>(UpdateNoticeMode::EveryStart));
    m_modes->addButton(afterInterval, static_cast<int>(UpdateNoticeMode::AfterInterval));
    m_modes->addButton(notForVersion, static_cast<int>(UpdateNoticeMode::NotForThisVersion));
    m_modes->addButton(never, static_cast<int>(UpdateNoticeMode::Never));
    if (QAbstractButton* chosen = m_modes->button(static_cast<int>(m_mode))) {
        chosen->setChecked(true);
    }
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(afterInterval);
    intervalRow->addWidget(m_intervals);
    intervalRow->addWidget(days);
    intervalRow->addStretch();
    Body().addWidget(everyStart);
    Body().addLayout(intervalRow);
    Body().addWidget(notForVersion);
    Body().addWidget(never);

    auto* information = Buttons().addButton(UiText(OnlineMsg::InformationPage), QDialogButtonBox::ActionRole);
    auto* request = Buttons().addButton(UiText(OnlineMsg::RequestMail), QDialogButtonBox::ActionRole);
    auto* close = Buttons().addButton(UiText(OnlineMsg::Close), QDialogButtonBox::AcceptRole);
    close->setDefault(true);
    connect(information, &QPushButton::clicked, this, [this] { OpenInformationPage(); });
    connect(request, &QPushButton::clicked, this, [this] { SendRequestMail(); });
    connect(close, &QPushButton::clicked, this, [this] {
        TakeChoice();
        accept();
    });
    if (!m_notice.newer) {
        for (QWidget* control : std::initializer_list<QWidget*>{information, request, everyStart, afterInterval,
                                                                notForVersion, never, m_intervals, days}) {
            control->setEnabled(false);
        }
    }
    resize(sizeHint().expandedTo(QSize(520, 0)));
}

void CVunUpdateInfoOnlineDlg::TakeChoice() {
    if (const int id = m_modes->checkedId(); id >= 0) {
        m_mode = static_cast<UpdateNoticeMode>(id);
    }
    m_interval = m_intervals->currentData().toInt();
}

void CVunUpdateInfoOnlineDlg::OpenInformationPage() const {
    // The address comes from the network: only a web page is opened, never a file or another program.
    const QUrl address(ToQString(m_notice.informationAddress), QUrl::StrictMode);
    if (address.isValid() && (address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty()) {
        os::OpenWithDesktop(address.toString(QUrl::FullyEncoded).toStdString());
    }
}

void CVunUpdateInfoOnlineDlg::SendRequestMail() {
    const CMvMailMessage mail{.recipient = ToQString(m_notice.mailbox),
                              .subject = ToQString(m_notice.mailSubject),
                              .body = ToQString(WithLineBreaks(m_notice.mailBody)),
                              .attachment = {}};
    mail.Send(*QCoreApplication::instance());
}
