/*
 * Lays out an about box from a name, a version and a release date, with an icon on either side.
 * The constructor for a CVunApp delegates to the general one and then adds the links read from the
 * program ini. Both icons are watched by eventFilter(), which reacts to a double click with Ctrl;
 * the path from there to AskDealerId() is open only when m_app is set.
 */
#include "framework/ui/dialogs/about_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QUrl>

#include "base/files/profile.h"
#include "base/system/version.h"
#include "framework/app/app.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/input_dialog.h"
#include "framework/ui/icons.h"
#include "framework/ui/ui_texts.h"
#include "platform/os/code_page.h"

namespace {

constexpr int kFrameworkBuild = 93;
constexpr int kMaxDealerIdDigits = 9;

chain MakerSetting(const CVunApp& app, std::string_view key) {
    return VunProfileGetString("Hersteller", key, {}, app.GetProgramIni());
}

// Texts are compared, not numbers: a first year of 1995 and a release in 2003 give "1995 - 2003",
// while equal years or a missing first year give just "2003".
chain YearRange(int releaseYear) {
    const chain first = VunResFindText(UiMsg::FirstYear);
    const chain last(releaseYear);
    return first.IsEmpty() || first == last ? last : first + " - " + last;
}

bool IsDealerId(const chain& text) {
    // Nine digits reach 999999999 at most, which fits an int, so the later ToInt() cannot
    // overflow. An empty text is accepted because it removes the number.
    if (text.IsEmpty() || (text.AllAreDigits() && text.Len() <= kMaxDealerIdDigits)) {
        return true;
    }
    VunMsgError(UiMsg::DealerIdInvalid);
    return false;
}

}  // namespace

CVunAboutDlg::CVunAboutDlg(std::string_view name, std::string_view version, std::chrono::year_month_day releaseDate,
                           QWidget* parent)
    : CVunDialog(UiMsg::AboutCaption, parent, QDialogButtonBox::Ok),
      m_appIcon(&(new CVunLabel)->SetIcon(QApplication::windowIcon(), 64)),
      m_makerIcon(&(new CVunLabel)->SetIcon(VunIcon("maker"))),
      m_lines(new QVBoxLayout) {
    const int year = static_cast<int>(releaseDate.year());
    const chain date = VunFormat("%02u.%02u.%04d", static_cast<unsigned>(releaseDate.day()),
                                 static_cast<unsigned>(releaseDate.month()), year);
    m_lines->addWidget(&(new CVunLabel(ToQString(name)))->SetBold().SetFontScale(1.5));
    m_lines->addWidget(new CVunLabel(UiText(UiMsg::AboutVersion, version, date)));
    m_lines->addWidget(new CVunLabel(UiText(UiMsg::AboutCopyright, YearRange(year))));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(m_appIcon, 0, Qt::AlignTop);
    row->addSpacing(14);
    row->addLayout(m_lines, 1);
    row->addSpacing(28);
    row->addWidget(m_makerIcon, 0, Qt::AlignTop);
    Body().addLayout(row);
    Body().addStretch();

    m_appIcon->setObjectName("appIcon");
    m_makerIcon->setObjectName("makerIcon");
    // The icons are plain labels, so the dialog has to watch their mouse events itself.
    m_appIcon->installEventFilter(this);
    m_makerIcon->installEventFilter(this);
}

CVunAboutDlg::CVunAboutDlg(const CVunApp& app, QWidget* parent)
    : CVunAboutDlg(app.GetAppName(), CVunProductVersion().GetExtern(), app.GetReleaseDate(), parent) {
    // Set only after the delegated constructor has run. The pointer is kept, so the application
    // object must outlive the dialog.
    m_app = &app;
    const QString webSite = ToQString(MakerSetting(app, "WebSite"));
    const QString mailbox = ToQString(MakerSetting(app, "Mail"));
    const QString subject = ToQString(app.GetAppName() + ' ' + CVunProductVersion().GetExtern());
    AddLink(webSite, webSite);
    // AddLink tests the text and not the target, so without a mailbox no bare "mailto:" link
    // appears. A blank in the subject is encoded as %20.
    AddLink(mailbox, "mailto:" + mailbox + "?subject=" + QUrl::toPercentEncoding(subject));
}

void CVunAboutDlg::AddLink(const QString& text, const QString& target) {
    if (!text.isEmpty()) {
        m_lines->addWidget(&(new CVunLabel(text))->SetLink(target));
        // A link takes the focus by Tab and would otherwise be the first control to get it when
        // the dialog opens. CVunDialog leaves a focus that is already set alone.
        Buttons().buttons().front()->setFocus();
    }
}

bool CVunAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ControlModifier)) {
        if (watched == m_makerIcon) {
            VunMsgOk(Msg::Verbatim, GetVunMfcReleaseInfo() + '\n' + GetVunResReleaseInfo());
        } else if (watched == m_appIcon && m_app) {
            // AskDealerId() dereferences m_app, which is null for a dialog built without an
            // application.
            AskDealerId();
        }
    }
    return CVunDialog::eventFilter(watched, event);
}

void CVunAboutDlg::AskDealerId() {
    chain password;
    CVunInputStringDlg passwordDialog(VunResText(UiMsg::DealerPasswordPrompt), password, 0, {}, this);
    passwordDialog.Edit().setEchoMode(QLineEdit::Password);
    if (!passwordDialog.DoModal()) {
        return;
    }
    // An installation without a code lets nobody in, not even with an empty password.
    const chain code = MakerSetting(*m_app, "HaendlerCode");
    if (code.IsEmpty() || !EqualsNoCase(password, code)) {
        VunMsgError(UiMsg::DealerPasswordWrong);
        return;
    }
    // -1 stands for no number and is shown as an empty field; an empty field is stored as -1
    // again. On Cancel, the stored number is not touched.
    chain id = m_app->GetDealerId() == -1 ? chain() : chain(m_app->GetDealerId());
    if (CVunInputStringDlg(VunResText(UiMsg::DealerIdPrompt), id, 0, IsDealerId, this).DoModal()) {
        m_app->SetDealerId(id.IsEmpty() ? -1 : id.ToInt());
    }
}

chain GetVunMfcReleaseInfo() {
    return VunBuildText("VunMfc", "32", kFrameworkBuild);
}
