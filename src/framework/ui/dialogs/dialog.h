// The base of the suite's dialogs: a resizable body above a row of buttons.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <functional>

#include "base/messages.h"
#include "framework/ui/qt_text.h"

// The tab order is the order in which the controls stand in the layouts, with the buttons last.
class CVunDialog : public QDialog {
public:
    using StandardButtons = QDialogButtonBox::StandardButtons;
    static constexpr StandardButtons kOkCancel = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;

    // Without a parent the dialog belongs to DialogParent().
    explicit CVunDialog(const QString& caption, QWidget* parent = nullptr, StandardButtons buttons = kOkCancel);
    explicit CVunDialog(TextId caption, QWidget* parent = nullptr, StandardButtons buttons = kOkCancel);

    QVBoxLayout& Body() { return *m_body; }
    QDialogButtonBox& Buttons() { return *m_buttons; }

    // True for OK or Yes. A modeless dialog is opened with show().
    bool DoModal();

    // The page that "Hilfe" and F1 open; 0, the first page, until it is set.
    void SetHelpTopic(int topic) { m_helpTopic = topic; }
    int HelpTopic() const { return m_helpTopic; }

    void accept() override;
    void setVisible(bool visible) override;

protected:
    // Runs once, before the dialog is first shown.
    virtual void OnInitDialog() {}
    // Checks the controls and takes their values; false keeps the dialog open.
    virtual bool OnOK() { return true; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_body;
    QDialogButtonBox* m_buttons;
    bool m_initialized = false;
    int m_helpTopic = 0;
};

// What "Hilfe" and F1 do in any dialog, with the dialog's help topic.
void SetDialogHelpHandler(std::function<void(int topic)> handler);

// Brings the control's page to the front, gives it the focus and selects its text.
void FocusControl(QWidget& control);

// For OnOK: `return RefuseInput(*m_name, Msg::NameMissing);` leads to the control, shows the error and gives false.
template <class... Args>
bool RefuseInput(QWidget& control, TextId message, const Args&... arguments) {
    FocusControl(control);
    VunMsgError(message, arguments...);
    return false;
}
