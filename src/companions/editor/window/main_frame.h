// The editor's main window: its documents, menus, status bar and settings.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrinter>
#include <map>

#include "base/texts/text_table.h"
#include "companions/editor/settings.h"
#include "companions/editor/window/document_window.h"
#include "framework/ui/companion/command_line_record.h"

class EditorFrame : public QMainWindow {
public:
    explicit EditorFrame(std::filesystem::path ini);
    ~EditorFrame() override;

    // Where it was left, or maximised.
    void ShowMainWindow();
    DocumentWindow& NewDocument();
    // In a new window, named after the file even when it cannot be read, as a start or a hand-over asks.
    DocumentWindow& OpenNamed(const std::filesystem::path& path, DisplayMode mode);
    // Comes to the front with the file, which is read again when it changed and the user agrees.
    void OnHandOver(const MvCmdLineRecord& record);

    DocumentWindow* ActiveDocument() const;
    std::vector<DocumentWindow*> Documents() const;
    QAction& Command(TextId id) const { return *m_commands.at(id.number); }
    const EditorSettings& Settings() const { return m_settings; }

private:
    void closeEvent(QCloseEvent* event) override;
    void TakeOver(const MvCmdLineRecord& record);
    void Adopt(DocumentWindow& document);
    bool QueryCloseAll();
    void ReloadIfChanged(DocumentWindow& document, TextId question);
    void ShowDocumentState();

    // main_frame_commands.cpp
    void CreateCommands();
    void UpdateMenus();
    void FillWindowMenu(QMenu& menu);
    void OnOpen(DisplayMode mode);
    void OnInsertFile();
    bool SaveAsDialog(DocumentWindow& document);
    void OnPrint(bool setupOnly);
    void OnCutOrCopy(bool cut);
    void OnClear();
    void OnFind(bool replace);
    void OnFindNext();
    void OnFont();
    void OnAbout();

    std::filesystem::path m_ini;
    EditorSettings m_settings;
    QMdiArea* m_area;
    QLabel* m_modeText;
    QLabel* m_column;
    QLabel* m_line;
    QLabel* m_page;
    std::map<unsigned, QAction*> m_commands;
    bool m_documentMenus = true;
    QPrinter m_printer;
};
