#include "workbench/ui/commands/application_commands.h"

#include <QScopedValueRollback>
#include <QTimer>

#include "base/files/profile.h"
#include "base/messages.h"
#include "base/system/proc.h"
#include "framework/ui/dialogs/about_dialog.h"
#include "framework/ui/online_commands.h"
#include "framework/ui/online_settings.h"
#include "workbench/application/external_programs.h"
#include "workbench/application/scan_app.h"
#include "workbench/ui/frame/frame_texts.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/setup/options_sheet.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

constexpr std::string_view kEnglish = "EN";

// Answers every request for help, that of the dialogs too: the help is a page for each topic beside the first page,
// opened in the desktop's browser.
class Help {
public:
    explicit Help(const CScanApp& app) : m_app(app) {
        SetDialogHelpHandler([this](int topic) { Show(topic); });
    }
    ~Help() { SetDialogHelpHandler({}); }
    Help(const Help&) = delete;
    Help& operator=(const Help&) = delete;

    // Topic 0 is the first page.
    void Show(int topic = 0) {
        if (m_reporting) {
            return;
        }
        const QScopedValueRollback reporting(m_reporting, true);
        const CVunFilePath& first = m_app.GetHelpPath();
        const CVunFilePath page =
            topic == 0 ? first : CVunFilePath(first.parent_path(), std::to_string(topic), first.extension().native());
        if (page.Exists()) {
            VunProcExec(kBrowser, {page.native()});
            return;
        }
        chain text = VunResChainArgGet(FrameMsg::HelpFileMissing, page.filename(), page.parent_path());
        if (const chain download = VunProfileGetString("Hersteller", "HilfeDownload", {}, m_app.GetProgramIni());
            !download.IsEmpty()) {
            text += VunResChainArgGet(FrameMsg::HelpDownload, download);
        }
        VunMsgBox(text, VunResText(Msg::MessageCaption), {MessageIcon::Information});
    }

private:
    // The desktop's opener hands a page to the browser that the user chose.
    static constexpr std::string_view kBrowser = "xdg-open";

    const CScanApp& m_app;
    bool m_reporting = false;
};

void OnEnglishVersion(CScanMainFrame& frame) {
    CScanApp& app = frame.App();
    if (VunMsgOkCancel(FrameMsg::ChangeLanguage) && app.SetLanguage(app.GetLanguageCode().IsEmpty() ? kEnglish : "")) {
        frame.close();
    }
}

}  // namespace

void AddApplicationCommands(CScanMainFrame& frame) {
    CScanApp& app = frame.App();
    Help& help = frame.Own<Help>(app);
    frame.AddCommands({
        {Command::EditUnits, Needs::Idle, [&] { StartUnitsEditor(app); }},
        {Command::DataTakeover, Needs::Idle, [&] { app.OfferDataTakeover(false); }},
        {Command::Options, Needs::Idle, [&] { CKavroOptionsSheet(&frame).DoModal(); }},
        {Command::Font, Needs::Nothing, [&] { frame.View().ChooseFont(); }},
        {Command::ReorganiseFormats, Needs::Idle, [&] { app.ReorganiseFormatDatabase(); }},
        {Command::Help, Needs::Nothing, [&] { help.Show(); }},
        {Command::About, Needs::Nothing, [&] { CVunAboutDlg(app, &frame).DoModal(); }},
    });

    // The help menu keeps its four commands; one that has no address to go to is disabled.
    const bool hasMaintenance = VunRemoteMaintenanceAvailable(app);
    frame.AddCommands({
        {Command::WebSite, Needs::Nothing, [&] { app.OnWebSite(); }, [&] { return app.HasWebSite(); }},
        {Command::Support, Needs::Nothing, [&] { app.OnSupport(); }, [&] { return app.HasSupport(); }},
        {Command::CheckForUpdates, Needs::Nothing, [&] { RunUpdateCheck(app, &frame); },
         [&] { return app.IsUpdateCheckEnabled(); }},
        {Command::RemoteMaintenance, Needs::Nothing, [&] { RunRemoteMaintenance(app); },
         [hasMaintenance] { return hasMaintenance; }},
    });
    if (!OnlineSettings::Read(app.GetProgramIni()).updateHost.empty()) {
        // Once the window is up and nothing else is waiting, as a first idle moment would be.
        QTimer::singleShot(0, &frame, [&] { RunIdleUpdateCheck(app); });
    }

    const auto isTranslated = [&] { return !app.GetLanguageCode().IsEmpty(); };
    if (isTranslated() || app.HasLanguage(kEnglish)) {
        frame.AddCommands({{Command::EnglishVersion, Needs::Idle, [&] { OnEnglishVersion(frame); }, {}, isTranslated}});
    }
}
