// The submenu that inserts the tags of LV elements at the caret.
#pragma once

class CScanTextView;
class QMenu;

// It belongs to the view's window.
QMenu* BuildElementMenu(CScanTextView& view);
