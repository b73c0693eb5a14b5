// The viewer's main window: its documents and its commands.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <deque>
#include <map>

#include "base/texts/text_table.h"
#include "companions/viewer/document/printing.h"
#include "companions/viewer/settings.h"
#include "companions/viewer/window/view.h"
#include "framework/ui/companion/command_line_record.h"

class MvFindDialog;

class CMainFrame : public QMainWindow {
public:
    // Without a support address there is no mail command.
    CMainFrame(const QString& title, CMvSettings settings, const QString& supportAddress);
    ~CMainFrame() override;

    // Places the window as it was left.
    void ShowMainWindow();
    // Holds for all files opened from now on. One that is read again keeps its code page.
    void SetOpenAsAnsi(bool ansi) { m_openAsAnsi = ansi; }
    // A window that shows the file already is replaced.
    bool OpenFile(const std::filesystem::path& path) { return OpenFile(path, m_openAsAnsi); }
    // Comes to the front and does what a later start was asked to do.
    void OnHandOver(const MvCmdLineRecord& record);

    CMvView* ActiveView() const;
    std::vector<CMvView*> Views() const;

private:
    void closeEvent(QCloseEvent* event) override;
    bool OpenFile(const std::filesystem::path& path, bool ansi);
    void ReloadIfChanged();

    // main_frame_commands.cpp
    void CreateCommands();
    void CreateMenus();
    void CreateBars();
    QAction* Command(TextId id) const { return m_commands.at(id.number); }
    void AddCommands(QWidget& bar, std::initializer_list<TextId> commands) const;
    void UpdateCommands();
    void ShowContextMenu(const QPoint& global);

    void OnFileOpen();
    void OnFileSaveCopyAs();
    void OnSendMail();
    void OnFind();
    void OnFindNext();
    void OnFont();
    void OnAbout();

    // A dialog may be at work on a document, so whatever closes one waits until no dialog is open.
    void WhenIdle(std::function<void()> task);
    void RunWaitingTasks();

    QString m_title;
    CMvSettings m_settings;
    QString m_supportAddress;
    bool m_openAsAnsi = true;
    MvPrinting m_printing;

    QMdiArea* m_area;
    MvFindDialog* m_findDialog;
    QLabel* m_line = nullptr;
    QLabel* m_column = nullptr;
    QList<QToolBar*> m_toolBars;
    std::map<unsigned, QAction*> m_commands;
    QList<QAction*> m_needDocument;

    std::deque<std::function<void()>> m_waitingTasks;
    QTimer m_idleTimer;
};
