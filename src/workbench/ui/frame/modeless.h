// Modeless dialogs, of which there is at most one of each class. They are children of the main window and delete
// themselves later when they close.
#pragma once

#include <QWidget>

// Null when none is open.
template <class Dialog>
Dialog* FindOpenDialog(const QWidget& owner) {
    for (Dialog* dialog : owner.findChildren<Dialog*>(Qt::FindDirectChildrenOnly)) {
        if (!dialog->isHidden()) {
            return dialog;
        }
    }
    return nullptr;
}

// In front and with the keyboard, or what the user types next would go into the text. A desktop does not always hand
// the keyboard to a window that opens without a click of its own.
inline void ShowModeless(QWidget& dialog) {
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// False when none is open.
template <class Dialog>
bool RaiseOpenDialog(const QWidget& owner) {
    Dialog* dialog = FindOpenDialog<Dialog>(owner);
    if (dialog) {
        ShowModeless(*dialog);
    }
    return dialog != nullptr;
}
