// The controls and groups that the dialogs of the workbench are put together from.
#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/edit_int.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/dialog.h"

inline constexpr CVunDialog::StandardButtons kOkCancelHelp = CVunDialog::kOkCancel | QDialogButtonBox::Help;

// A button that Enter presses only while it has the focus.
QPushButton* NewButton(TextId text, std::function<void()> onClick);
// Gives one of the dialog's standard buttons another text.
QPushButton* RenameButton(CVunDialog& dialog, QDialogButtonBox::StandardButton button, TextId text);

// 0 is an empty field, and only as many digits can be typed as the maximum has.
CVunEditInt* NewNumberField(int minimum, int maximum);
CVunEditInt* NewColumnField();
// Enables the controls only while the box is checked.
void EnableWith(QCheckBox& box, const QWidgetList& controls);
CVunEdit* NewReadOnlyField(int widthInChars);

// Replaces the entries by the names in alphabetical order and chooses `current`, or none.
void FillNames(QComboBox& combo, std::vector<chain> names, std::string_view current);

// Side by side from the left, and one below the other from the top.
QHBoxLayout* NewRow(const QWidgetList& controls);
QVBoxLayout* NewColumn(const QWidgetList& controls);
QGroupBox* NewGroup(TextId title, QLayout* contents);

// One character, or none for the code 0.
class SeparatorField : public CVunEdit {
public:
    SeparatorField();
    void SetCode(int code);
    int GetCode() const;
};

// Check boxes that stand for the bits of one number.
class OptionBoxes {
public:
    QCheckBox* Add(TextId text, unsigned bit);
    void Set(unsigned options);
    // Bits that have no box are taken from `others`.
    unsigned Get(unsigned others = 0) const;
    void SetEnabled(bool enabled);

private:
    std::vector<std::pair<QCheckBox*, unsigned>> m_boxes;
};

// Asks for the name under which something is saved, until `save` takes one or the user cancels. Blanks around the name
// are dropped.
bool ShowSaveNameDialog(QWidget* owner, TextId caption, int helpTopic, TextId prompt, chain name, int maxLength,
                        const std::function<bool(const chain& name)>& save);
