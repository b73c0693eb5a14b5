// The menus, tool bars and status bar of the viewer.
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "companions/viewer/viewer_texts.h"
#include "companions/viewer/window/find_dialog.h"
#include "companions/viewer/window/main_frame.h"
#include "framework/ui/companion/mail_message.h"
#include "framework/ui/companion/mdi_icons.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/icons.h"

namespace {

constexpr TextId kSeparator{0};
constexpr int kMinPaneWidth = 20;

enum class Needs { Nothing, Document };

struct CommandRow {
    TextId id;
    Needs needs;
    std::string_view icon;
    const char* keys;
    std::function<void(bool checked)> run;
};

}  // namespace

void CMainFrame::CreateCommands() {
    using enum Needs;
    const auto print = [this](auto how) {
        (m_printing.*how)(ActiveView()->Text(), ActiveView()->Document().Title(), *this);
    };
    const auto showToolBars = [this](bool on) {
        for (QToolBar* bar : std::as_const(m_toolBars)) {
            bar->setVisible(on);
        }
    };
    const CommandRow rows[] = {
        {ViewCmd::Open, Nothing, "open", "Ctrl+O", [this](bool) { OnFileOpen(); }},
        {ViewCmd::Close, Document, "close", "Ctrl+F4", [this](bool) { ActiveView()->close(); }},
        {ViewCmd::SaveCopy, Document, "save-as", "", [this](bool) { OnFileSaveCopyAs(); }},
        {ViewCmd::SendMail, Document, "mail", "", [this](bool) { OnSendMail(); }},
        {ViewCmd::Preview, Document, "preview", "", [print](bool) { print(&MvPrinting::Preview); }},
        {ViewCmd::Print, Document, "print", "Ctrl+P", [print](bool) { print(&MvPrinting::Print); }},
        {ViewCmd::PrintSetup, Nothing, "", "", [this](bool) { m_printing.Setup(*this); }},
        {ViewCmd::Exit, Nothing, "exit", "Ctrl+Q", [this](bool) { close(); }},
        {ViewCmd::Copy, Document, "copy", "Ctrl+C; Ctrl+Ins", [this](bool) { ActiveView()->Copy(); }},
        {ViewCmd::SelectAll, Document, "", "Ctrl+A", [this](bool) { ActiveView()->SelectAll(); }},
        {ViewCmd::Find, Document, "find", "Ctrl+F", [this](bool) { OnFind(); }},
        {ViewCmd::FindNext, Document, "find-next", "F3", [this](bool) { OnFindNext(); }},
        {ViewCmd::ToolBar, Nothing, "", "", showToolBars},
        {ViewCmd::StatusBar, Nothing, "", "", [this](bool on) { statusBar()->setVisible(on); }},
        {ViewCmd::Font, Document, "font", "", [this](bool) { OnFont(); }},
        {ViewCmd::Cascade, Document, "", "", [this](bool) { m_area->cascadeSubWindows(); }},
        {ViewCmd::Tile, Document, "", "", [this](bool) { m_area->tileSubWindows(); }},
        {ViewCmd::ArrangeIcons, Document, "", "", [this](bool) { ArrangeMinimizedWindows(*m_area); }},
        {ViewCmd::NextWindow, Document, "", "F6", [this](bool) { m_area->activateNextSubWindow(); }},
        {ViewCmd::PreviousWindow, Document, "", "Shift+F6", [this](bool) { m_area->activatePreviousSubWindow(); }},
        {ViewCmd::About, Nothing, "info", "", [this](bool) { OnAbout(); }},
    };
    for (const CommandRow& row : rows) {
        const QString text = UiText(row.id);
        auto* action = new QAction(VunIcon(row.icon), text.section('\n', 0, 0), this);
        action->setStatusTip(text.section('\n', 1, 1));
        action->setShortcuts(QKeySequence::listFromString(row.keys));
        connect(action, &QAction::triggered, this, [this, row](bool checked) {
            if (row.needs == Nothing || ActiveView()) {
                row.run(checked);
            }
        });
        m_commands[row.id.number] = action;
        if (row.needs == Document) {
            m_needDocument << action;
        }
    }
    for (const TextId bar : {ViewCmd::ToolBar, ViewCmd::StatusBar}) {
        Command(bar)->setCheckable(true);
        Command(bar)->setChecked(true);
    }
    Command(ViewCmd::SendMail)->setVisible(!m_supportAddress.isEmpty() && CMvMailMessage::HasMailSystem());
    m_findDialog->addAction(Command(ViewCmd::FindNext));
}

void CMainFrame::AddCommands(QWidget& bar, std::initializer_list<TextId> commands) const {
    for (const TextId id : commands) {
        QAction* action = id == kSeparator ? new QAction(&bar) : Command(id);
        action->setSeparator(id == kSeparator);
        bar.addAction(action);
    }
}

void CMainFrame::CreateMenus() {
    using namespace ViewCmd;
    const auto add = [this](TextId title, std::initializer_list<TextId> commands) {
        QMenu* menu = menuBar()->addMenu(UiText(title));
        AddCommands(*menu, commands);
        return menu->menuAction();
    };
    add(ViewMsg::FileMenu, {Open, Close, SaveCopy, SendMail, kSeparator, Preview, Print, PrintSetup, kSeparator, Exit});
    m_needDocument << add(ViewMsg::EditMenu, {Copy, SelectAll, kSeparator, Find, FindNext});
    add(ViewMsg::ViewMenu, {ToolBar, StatusBar, kSeparator, Font});
    m_needDocument << add(ViewMsg::WindowMenu, {Cascade, Tile, ArrangeIcons, kSeparator, NextWindow, PreviousWindow});
    add(ViewMsg::HelpMenu, {About});
}

void CMainFrame::CreateBars() {
    using namespace ViewCmd;
    m_toolBars = {addToolBar(UiText(ViewMsg::StandardBar)), addToolBar(UiText(ViewMsg::HelpBar))};
    AddCommands(*m_toolBars[0], {Open, kSeparator, Copy, kSeparator, Preview, Print});
    AddCommands(*m_toolBars[1], {About});

    const auto addPane = [this](TextId caption) {
        auto* value = new CVunLabel;
        value->setMinimumWidth(kMinPaneWidth);
        statusBar()->addPermanentWidget(new CVunLabel(caption));
        statusBar()->addPermanentWidget(value);
        return value;
    };
    auto* ready = new CVunLabel(ViewMsg::Ready);
    ready->setIndent(4);
    statusBar()->addWidget(ready, 1);
    m_line = addPane(ViewMsg::LineLabel);
    m_column = addPane(ViewMsg::ColumnLabel);
}

void CMainFrame::UpdateCommands() {
    CMvView* view = ActiveView();
    for (QAction* action : std::as_const(m_needDocument)) {
        action->setEnabled(view != nullptr);
    }
    if (!view) {
        m_line->clear();
        m_column->clear();
        m_findDialog->hide();
        return;
    }
    Command(ViewCmd::Copy)->setEnabled(view->Selection().hasSelection());
    Command(ViewCmd::Font)->setEnabled(!view->Document().IsRtf());
    const CMvView::Position caret = view->CaretPosition();
    m_line->setText(UiText(ViewMsg::LineNumber, caret.line));
    m_column->setText(UiText(ViewMsg::ColumnNumber, caret.column));
}

void CMainFrame::ShowContextMenu(const QPoint& global) {
    QMenu menu(this);
    AddCommands(menu, {ViewCmd::Copy, kSeparator, ViewCmd::SelectAll});
    menu.exec(global);
}
