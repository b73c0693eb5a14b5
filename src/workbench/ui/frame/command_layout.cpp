/*
 * Builds the menus, the toolbar and the context menu of the main window from constant tables.
 * BuildMenus must run first: it makes one action per menu entry and returns them in a map by
 * command. BuildToolBar and FillContextMenu take their actions from this map, so all places share
 * the same state of a command. A command in their tables must therefore also stand in a menu, or
 * the lookup with at() throws. FitToolBar can be called again whenever the available width
 * changes.
 */
#include "workbench/ui/frame/command_layout.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <span>

#include "framework/ui/icons.h"
#include "framework/ui/qt_text.h"
#include "workbench/ui/frame/frame_texts.h"

namespace {

// No command has the number 0, so it can mark a separator in the tables.
constexpr Command kSeparator{0};
constexpr int kIconSize = 24;

struct MenuItem {
    Command command;
    std::string_view icon = {};
    // Qt's portable key names, several separated by "; ". It must not be null, because MakeAction
    // reads the first character to see whether there are any.
    const char* keys = "";
};

constexpr MenuItem kFileMenu[] = {
    {Command::FileNew, "new", "Ctrl+N"},
    {Command::FileOpen, "open", "Ctrl+O"},
    {Command::RecentFiles},
    {Command::FileAppend},
    {kSeparator},
    {Command::FileSave, "save", "Ctrl+S"},
    {Command::FileSaveAs, "save-as"},
    {kSeparator},
    {Command::FilePrintPreview, "print-preview"},
    {Command::FilePrint, "print", "Ctrl+P"},
    {kSeparator},
    {Command::FileEdit},
    {kSeparator},
    {Command::Exit, "exit", "Ctrl+Q"},
};

// Paste has two shortcuts. The key names are English here, while the menu text shows "Strg+V" for
// the first.
constexpr MenuItem kEditMenu[] = {
    {Command::Paste, "paste", "Ctrl+V; Shift+Ins"},
    {kSeparator},
    {Command::Replace, "replace", "F5"},
    {Command::GoTo, "goto", "Ctrl+G"},
    {Command::SpellCheck},
    {kSeparator},
    {Command::IsolateOzs},
    {Command::AlignPages},
    {kSeparator},
    {Command::InsertElement},
    {Command::InsertLine},
    {Command::DeleteLine},
    {Command::InsertDbdPosition},
};

constexpr MenuItem kMarkMenu[] = {
    {Command::MarkOz, "marker"},
    {Command::MarkMenge, "marker"},
    {Command::MarkPosText, "marker"},
    {Command::MarkPreise, "marker"},
    {kSeparator},
    {Command::MarkKopfFuss, "marker"},
    {Command::MarkPosArt, "marker"},
    {Command::MarkTextIgnore, "marker"},
    {kSeparator},
    {Command::MarkKurztext, "marker"},
    {Command::MarkHinweistext, "marker"},
    {kSeparator},
    {Command::GenerateShortText},
    {Command::RemoveShortTextMarks},
    {Command::RemoveHintMarks},
    {Command::RemoveAllMarks, "eraser"},
};

constexpr MenuItem kFormatMenu[] = {
    {Command::FormatNew},  {Command::FormatSelect, "format", "F7"},
    {Command::FormatSave}, {Command::FormatSaveAs},
    {kSeparator},          {Command::ReorganiseFormats},
};

constexpr MenuItem kExportMenu[] = {
    {Command::Export, "export", "F9"},
    {Command::CheckLv, "check"},
    {Command::CompareWith},
    {kSeparator},
    {Command::ViewProtocol, "preview"},
    {Command::ViewExportFile},
    {kSeparator},
    {Command::ExportManagement, "settings"},
};

constexpr MenuItem kExtrasMenu[] = {
    {Command::NumberOzs},
    {kSeparator},
    {Command::EditUnits},
    {Command::DataTakeover},
    {kSeparator},
    {Command::Font, "font"},
    {Command::Colors, "colors"},
    {kSeparator},
    {Command::Options},
    {Command::SelectDbdCatalog},
    {Command::EnglishVersion},
};

constexpr MenuItem kHelpMenu[] = {
    {Command::Help, "help", "F1"},
    {kSeparator},
    {Command::WebSite},
    {Command::Support},
    {Command::CheckForUpdates},
    {Command::RemoteMaintenance},
    {kSeparator},
    {Command::About, "info"},
};

// The order is that of the menu bar. Spans let menus of different lengths stand in one table.
constexpr std::pair<TextId, std::span<const MenuItem>> kMenuBar[] = {
    {FrameMsg::FileMenu, kFileMenu},     {FrameMsg::EditMenu, kEditMenu},     {FrameMsg::MarkMenu, kMarkMenu},
    {FrameMsg::FormatMenu, kFormatMenu}, {FrameMsg::ExportMenu, kExportMenu}, {FrameMsg::ExtrasMenu, kExtrasMenu},
    {FrameMsg::HelpMenu, kHelpMenu},
};

struct ToolButton {
    Command command;
    TextId label{0};
};

// Each command here has an icon in its menu table. FitToolBar depends on that, as it may leave the
// buttons with nothing but their icons.
constexpr ToolButton kToolBar[] = {
    {Command::FileOpen, FrameMsg::OpenButton},
    {Command::FileSave, FrameMsg::SaveButton},
    {kSeparator},
    {Command::MarkOz, FrameMsg::OzButton},
    {Command::MarkMenge, FrameMsg::MengeButton},
    {Command::MarkPosText, FrameMsg::PosTextButton},
    {Command::MarkPreise, FrameMsg::PreiseButton},
    {Command::MarkKopfFuss, FrameMsg::KopfFussButton},
    {Command::MarkPosArt, FrameMsg::PosArtButton},
    {Command::MarkTextIgnore, FrameMsg::TextIgnoreButton},
    {Command::MarkKurztext, FrameMsg::KurztextButton},
    {Command::MarkHinweistext, FrameMsg::HinweistextButton},
    {Command::FormatSelect, FrameMsg::FormatButton},
    {kSeparator},
    {Command::Export, FrameMsg::ExportButton},
    {Command::CheckLv, FrameMsg::CheckButton},
    {Command::ViewProtocol, FrameMsg::ProtocolButton},
};

constexpr Command kContextMenu[] = {Command::InsertElement, Command::InsertLine, Command::DeleteLine,
                                    Command::InsertDbdPosition};

// "Ö&ffnen...\tStrg+O" gives "Öffnen (Strg+O)".
QString ToolTipOf(QString menuText) {
    // The parameter is a copy, so the action keeps its text. Without a tab there is no key to add:
    // "&Protokoll einsehen" gives "Protokoll einsehen".
    const QStringList parts = menuText.remove('&').remove("...").split('\t');
    return parts.size() > 1 ? parts[0] + " (" + parts[1] + ")" : parts[0];
}

QAction* MakeAction(QMainWindow& window, const MenuItem& item) {
    auto* action = new QAction(UiText(TextOf(item.command)), &window);
    if (!item.icon.empty()) {
        action->setIcon(VunIcon(item.icon));
    }
    if (*item.keys) {
        action->setShortcuts(QKeySequence::listFromString(item.keys));
    }
    // Holding a shortcut down runs the command once, not again and again.
    action->setAutoRepeat(false);
    action->setVisible(false);
    return action;
}

}  // namespace

CommandActions BuildMenus(QMainWindow& window) {
    CommandActions actions;
    for (const auto& [title, items] : kMenuBar) {
        QMenu* menu = window.menuBar()->addMenu(UiText(title));
        for (const MenuItem& item : items) {
            if (item.command == kSeparator) {
                menu->addSeparator();
            } else {
                // Stores the action in the map and adds it to the menu. A command listed twice
                // would leave only its second action in the map.
                menu->addAction(actions[item.command] = MakeAction(window, item));
            }
        }
    }
    return actions;
}

QToolBar* BuildToolBar(QMainWindow& window, const CommandActions& actions) {
    auto* bar = new QToolBar(&window);
    bar->setMovable(false);
    bar->setIconSize({kIconSize, kIconSize});
    // Otherwise the window's own popup menu could offer to hide the bar.
    bar->toggleViewAction()->setVisible(false);
    for (const auto& [command, label] : kToolBar) {
        if (command == kSeparator) {
            bar->addSeparator();
            continue;
        }
        QAction* action = actions.at(command);
        const auto updateToolTip = [action] { action->setToolTip(ToolTipOf(action->text())); };
        // The tooltip follows later changes of the menu text. Setting it emits changed again, but
        // the second call sets the same text, which Qt ignores, so this ends.
        QObject::connect(action, &QAction::changed, action, updateToolTip);
        // Gives the button its short label and leaves the menu text alone. It also emits changed,
        // which sets the first tooltip, so the connection has to be made before.
        action->setIconText(UiText(label));
        bar->addAction(action);
    }
    window.addToolBar(bar);
    window.setContextMenuPolicy(Qt::NoContextMenu);
    return bar;
}

void FitToolBar(QToolBar& bar, int width) {
    // Labels are tried first each time, so they return when the window grows. If they need 1000
    // pixels and 900 are available, the icons stand alone, and this style stays even if it is too
    // wide as well.
    for (const Qt::ToolButtonStyle style : {Qt::ToolButtonTextUnderIcon, Qt::ToolButtonIconOnly}) {
        bar.setToolButtonStyle(style);
        bar.layout()->invalidate();  // it misses the change while the buttons are hidden
        if (bar.sizeHint().width() <= width) {
            return;
        }
    }
}

void FillContextMenu(QMenu& menu, const CommandActions& actions) {
    for (const Command command : kContextMenu) {
        menu.addAction(actions.at(command));
    }
}
