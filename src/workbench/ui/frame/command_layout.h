// Where the commands stand in the menus and on the toolbar, with their icons and keys.
#pragma once

#include <map>

#include "workbench/ui/frame/commands.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

using CommandActions = std::map<Command, QAction*>;

// Makes an action for every command. All are hidden at first.
CommandActions BuildMenus(QMainWindow& window);
QToolBar* BuildToolBar(QMainWindow& window, const CommandActions& actions);
// In a narrow window the buttons lose their labels, rather than the last ones their place.
void FitToolBar(QToolBar& bar, int width);
void FillContextMenu(QMenu& menu, const CommandActions& actions);
