#include "framework/ui/online/update_info.h"

#include <chrono>
#include <ctime>

#include "base/messages.h"
#include "base/system/version.h"
#include "framework/app/app.h"
#include "framework/ui/online/http_get.h"
#include "framework/ui/online/online_texts.h"
#include "framework/ui/online/update_dialog.h"
#include "framework/ui/online_commands.h"
#include "platform/host/host.h"
#include "platform/os/ini_file.h"

namespace {

using namespace std::chrono;

constexpr std::string_view kSection = "Update-Info";
constexpr auto kTimeOut = 2000ms;
// The answer is a few lines; the whole request gets the time-outs of connecting, sending and receiving.
constexpr auto kDeadline = 3 * kTimeOut;
constexpr std::size_t kReplyLimit = 1 << 16;

enum ReplyLine : std::size_t {
    kStatus = 0,
    kVersion = 3,
    kAddress = 4,
    kSubject = 5,
    kBody = 6,
    kText = 7,
};

std::optional<sys_days> ParseDate(const chain& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &rest) != 3) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    return date.ok() ? std::optional(sys_days(date)) : std::nullopt;
}

chain FormatDate(sys_days days) {
    const year_month_day date(days);
    return VunFormat("%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

sys_days LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return sys_days(year_month_day(std::chrono::year(local.tm_year + 1900),
                                   std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                   std::chrono::day(static_cast<unsigned>(local.tm_mday))));
}

chain Line(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? chain(lines[index]) : chain();
}

}  // namespace

chain UrlEncodeReserved(std::string_view text) {
    static constexpr std::string_view kReserved = "$&+,/:;=?@ ";
    chain encoded;
    for (const char c : text) {
        if (kReserved.find(c) != std::string_view::npos) {
            encoded += VunFormat("%%%02X", static_cast<unsigned char>(c));
        } else {
            encoded += c;
        }
    }
    return encoded;
}

CVunUpdateInfo::CVunUpdateInfo(const CVunApp& app) : m_app(app), m_settings(OnlineSettings::Read(app.GetProgramIni())) {
    Load();
}

bool CVunUpdateInfo::Load() {
    if (m_app.GetUserIni().empty()) {
        return false;
    }
    const os::IniFile ini(m_app.GetUserIni());
    m_mode = static_cast<UpdateNoticeMode>(ini.GetInt(kSection, "Art", 0));
    m_interval = ini.GetInt(kSection, "Tage", 7);
    m_lastShownDate = ini.Get(kSection, "Datum").value_or("");
    m_lastShownVersion = ini.Get(kSection, "LetzteAngezeigteVersion").value_or("");
    return true;
}

bool CVunUpdateInfo::Save() const {
    if (m_app.GetUserIni().empty()) {
        return false;
    }
    const os::IniFile ini(m_app.GetUserIni());
    return ini.Set(kSection, "Art", chain(static_cast<int>(m_mode))) && ini.Set(kSection, "Tage", chain(m_interval)) &&
           ini.Set(kSection, "Datum", m_lastShownDate) &&
           ini.Set(kSection, "LetzteAngezeigteVersion", m_lastShownVersion);
}

chain CVunUpdateInfo::Today() {
    return FormatDate(LocalToday());
}

bool CVunUpdateInfo::IsDue() const {
    return m_mode != UpdateNoticeMode::Never && m_lastShownDate < Today();
}

std::string CVunUpdateInfo::RequestPath(bool all) const {
    const chain object = "get_current_version_info_id_" + chain(m_settings.productNumber) + "_v_" +
                         CVunProductVersion().GetGrouped() + "_p_" + chain(m_settings.productText) + "_t_" +
                         (all ? "all" : "main");
    return "/" + std::string(UrlEncodeReserved(object));
}

bool CVunUpdateInfo::Request(bool showMessages, bool all) {
    bool okay = false;
    {
        const WaitCursor wait;
        const HttpGetReply reply = HttpGet({.host = m_settings.updateHost,
                                            .path = RequestPath(all),
                                            .agent = "VUN-Online-UpdateInfo",
                                            .deadline = kDeadline,
                                            .silence = kTimeOut,
                                            .limit = kReplyLimit});
        const std::vector<std::string> lines = ReplyLines(reply.body);
        okay = reply.complete && Line(lines, kStatus) == "okay";
        if (okay) {
            m_currentVersion = Line(lines, kVersion);
            m_informationAddress = Line(lines, kAddress);
            m_mailSubject = Line(lines, kSubject);
            m_mailBody = Line(lines, kBody);
            m_updateText = Line(lines, kText);
        }
    }
    if (showMessages && !okay) {
        VunMsgOk(OnlineMsg::UpdateRequestFailed);
    }
    return okay;
}

bool CVunUpdateInfo::IsNewer() const {
    return CVunProductVersion(m_currentVersion).GetIntern() > CVunProductVersion().GetIntern();
}

void CVunUpdateInfo::ShowIfWanted() {
    if (CVunProductVersion(m_currentVersion).GetIntern() == CVunProductVersion().GetIntern()) {
        return;
    }
    bool show = false;
    switch (m_mode) {
        case UpdateNoticeMode::EveryStart: show = true; break;
        case UpdateNoticeMode::AfterInterval:
            if (const auto date = ParseDate(m_lastShownDate)) {
                show = *date + days(m_interval) <= LocalToday();
            }
            break;
        case UpdateNoticeMode::NotForThisVersion:
            show =
                CVunProductVersion(m_lastShownVersion).GetIntern() < CVunProductVersion(m_currentVersion).GetIntern();
            break;
        case UpdateNoticeMode::Never: break;
    }
    if (show) {
        ShowDialog();
    }
}

void CVunUpdateInfo::ShowDialog(QWidget* parent) {
    CVunUpdateInfoOnlineDlg dialog({.currentVersion = m_currentVersion,
                                    .updateText = m_updateText,
                                    .informationAddress = m_informationAddress,
                                    .mailbox = m_settings.updateMailbox,
                                    .mailSubject = m_mailSubject,
                                    .mailBody = m_mailBody,
                                    .newer = IsNewer(),
                                    .appName = m_app.GetAppName()},
                                   m_mode, m_interval, parent);
    dialog.DoModal();
    m_mode = dialog.Mode();
    m_interval = dialog.Interval();
    m_lastShownDate = Today();
    m_lastShownVersion = m_currentVersion;
    Save();
}

void VunCheckForUpdates(const CVunApp& app, QWidget* parent) {
    if (!app.IsUpdateCheckEnabled()) {
        return;
    }
    CVunUpdateInfo info(app);
    if (info.Request(true, true)) {
        info.ShowDialog(parent);
    }
}

void VunIdleUpdateCheck(const CVunApp& app) {
    static bool pending = true;
    if (!pending || !VunUpdateCheckAvailable(app)) {
        return;
    }
    pending = false;
    CVunUpdateInfo info(app);
    if (info.IsDue() && info.Request(false, false)) {
        info.ShowIfWanted();
    }
}
