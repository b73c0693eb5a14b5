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

// False when none is open.
template <class Dialog>
bool RaiseOpenDialog(const QWidget& owner) {
    Dialog* dialog = FindOpenDialog<Dialog>(owner);
    if (dialog) {
        dialog->raise();
        dialog->activateWindow();
    }
    return dialog != nullptr;
}
