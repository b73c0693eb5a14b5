// The main window: menus, toolbar and status bar around the text view.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "workbench/document/doc_observer.h"
#include "workbench/ui/frame/commands.h"

class CScanApp;
class CScanDoc;
class CScanTextView;

// Lives no longer than the document. A feature plugs in with a function that takes the frame:
//
//     frame.AddCommands({
//         {Command::GoTo, Needs::ContentAndIdle, [&frame] { ShowGotoSheet(frame.View()); }},
//     });
class CScanMainFrame : public QMainWindow, private ScanDocObserver {
    Q_OBJECT

public:
    explicit CScanMainFrame(CScanDoc& document);
    ~CScanMainFrame() override;

    CScanApp& App() const;
    CScanDoc& Document() const { return m_document; }
    CScanTextView& View() const { return *m_view; }

    // A command appears in its menu and on the toolbar once it is added.
    void AddCommands(std::initializer_list<CommandBinding> bindings);
    // To change its text or icon.
    QAction& Action(Command command) const { return *m_actions.at(command); }
    // Enables and checks the commands. It happens after every command, on changes of the document and whenever the
    // program goes idle; call it when a run starts or ends.
    void UpdateCommands();

    // For work that starts elsewhere, such as in a submenu or by a drop: it runs like a command.
    void RunCommand(const std::function<void()>& work);

    // The toolbar takes the widget and puts it in front of the command's button.
    void AddToolBarWidget(QWidget* widget, Command before);
    // The window does not close, and "Beenden" is disabled, while one of these answers false.
    void AddCloseCondition(std::function<bool()> mayClose);

    // Makes an object that lives as long as the frame. They end in reverse order, before the view does.
    template <class T, class... Args>
    T& Own(Args&&... arguments) {
        auto object = std::make_shared<T>(std::forward<Args>(arguments)...);
        m_owned.push_back(object);
        return *object;
    }

    bool MayClose() const;
    // Where and how large the user left it; minimised and not activated in batch mode.
    void ShowAsStored();

signals:
    // For controls that are no commands.
    void CommandsUpdated();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnLinesChanged() override;
    void OnStateChanged() override;

    bool IsEnabled(const CommandBinding& binding) const;
    void ShowContextMenu(const QPoint& globalPoint);
    void OnActivated();
    void StorePlacement();

    CScanDoc& m_document;
    CScanTextView* m_view;
    QToolBar* m_toolBar;
    std::map<Command, QAction*> m_actions;
    std::map<Command, CommandBinding> m_bindings;
    std::vector<std::function<bool()>> m_closeConditions;
    std::vector<std::shared_ptr<void>> m_owned;
    int m_runningCommands = 0;
    QTimer m_afterActivation;
};
