// The modeless dialog that searches the active document.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QTextDocument>

#include "framework/ui/dialogs/dialog.h"

class MvFindDialog : public CVunDialog {
public:
    MvFindDialog(QWidget& parent, std::function<void()> findNext);

    // A selection within one line becomes the text to look for.
    void Open(const QString& selection);

    QString Wanted() const { return m_wanted->text(); }
    QTextDocument::FindFlags Flags() const;

private:
    QLineEdit* m_wanted;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
};
