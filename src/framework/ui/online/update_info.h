// Asks the maker's update service which version is current, and keeps the user's choice of when to be told.
#pragma once

#include <string>
#include <string_view>

#include "base/chain.h"
#include "framework/ui/online_settings.h"

class CVunApp;
class QWidget;

// When the automatic check shows the dialog; the values are stored.
enum class UpdateNoticeMode : int {
    EveryStart = 0,
    AfterInterval = 1,
    NotForThisVersion = 2,
    Never = 3,
};

// Lives for one check. Only the choice in [Update-Info] of the user ini lasts.
class CVunUpdateInfo {
public:
    explicit CVunUpdateInfo(const CVunApp& app);

    // Both do nothing and give false when the application has no user ini.
    bool Load();
    bool Save() const;

    bool IsDue() const;
    // True when the service answered "okay". With messages, a failure is told.
    bool Request(bool showMessages, bool all);
    void ShowIfWanted();
    void ShowDialog(QWidget* parent = nullptr);

    const chain& CurrentVersion() const { return m_currentVersion; }
    const chain& InformationAddress() const { return m_informationAddress; }
    UpdateNoticeMode Mode() const { return m_mode; }
    int Interval() const { return m_interval; }
    const chain& LastShownDate() const { return m_lastShownDate; }
    const chain& LastShownVersion() const { return m_lastShownVersion; }

    // The path of the request, also for the service's own tests.
    std::string RequestPath(bool all) const;

    static chain Today();  // "%Y-%m-%d"

private:
    bool IsNewer() const;

    chain m_currentVersion;
    chain m_lastShownVersion;
    chain m_updateText;
    chain m_mailSubject;
    chain m_mailBody;
    chain m_informationAddress;
    UpdateNoticeMode m_mode = UpdateNoticeMode::EveryStart;
    int m_interval = 7;
    chain m_lastShownDate;
    const CVunApp& m_app;
    OnlineSettings m_settings;
};

// Escapes the characters that have a meaning in a path or query; everything else, "%" too, stays as it is.
chain UrlEncodeReserved(std::string_view text);

// The help menu's command, which asks wherever the application has the check on and says when no answer came, and the
// check once per run, which does nothing where VunUpdateCheckAvailable is false.
void VunCheckForUpdates(const CVunApp& app, QWidget* parent);
void VunIdleUpdateCheck(const CVunApp& app);
