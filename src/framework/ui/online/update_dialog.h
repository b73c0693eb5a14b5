// The update notice: what the service reported, and when to be told again.
#pragma once

#include <QButtonGroup>
#include <QComboBox>

#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/online/update_info.h"

struct UpdateNotice {
    chain currentVersion;  // as the service reported it
    chain updateText;      // "<br/>" breaks a line, as in the mail texts
    chain informationAddress;
    chain mailbox;
    chain mailSubject;
    chain mailBody;
    bool newer = false;
    chain appName;
};

// Closing takes the choice; Escape and the close box keep the one the dialog started with.
class CVunUpdateInfoOnlineDlg : public CVunDialog {
public:
    CVunUpdateInfoOnlineDlg(UpdateNotice notice, UpdateNoticeMode mode, int interval, QWidget* parent = nullptr);

    UpdateNoticeMode Mode() const { return m_mode; }
    int Interval() const { return m_interval; }

private:
    void TakeChoice();
    void OpenInformationPage() const;
    void SendRequestMail();

    UpdateNotice m_notice;
    UpdateNoticeMode m_mode;
    int m_interval;
    QButtonGroup* m_modes;
    QComboBox* m_intervals;
};

// "<br/>" as CR LF.
chain WithLineBreaks(const chain& text);
