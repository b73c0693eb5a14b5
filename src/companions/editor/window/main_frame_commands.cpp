// The menus and keys of the editor, and the commands behind them.
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

#include "base/texts/texts.h"
#include "companions/editor/editor_texts.h"
#include "companions/editor/window/main_frame.h"
#include "framework/ui/companion/mdi_icons.h"
#include "framework/ui/companion/text_printing.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/font.h"
#include "framework/ui/qt_text.h"

namespace {

// No command may have the id 0, because UpdateMenus reads that number in a layout as a dividing
// line and does not look it up.
constexpr unsigned kSeparator = 0;
// OnPrint cuts a longer caption off at this many characters: "Project notes for spring.txt" is
// printed under the job name "Project notes for s".
constexpr int kJobNameLength = 19;
// OnAbout puts the three numbers into its version text one by one, so the array must keep three
// elements.
constexpr int kVersion[] = {1, 3, 1};

// The menus without a document, and with one; "&Fenster" also lists the documents.
struct MenuLayout {
    // Also tells UpdateMenus which menu gets the list of documents, by comparison with
    // EditMsg::WindowMenu.
    TextId title;
    // Ids in the order shown. Each one except kSeparator must have been created by CreateCommands,
    // since UpdateMenus fetches it with at(), which throws for an unknown id.
    std::vector<unsigned> commands;
};

// Holds only commands that make sense with no document open; saving, editing, searching and the
// window list are left to the other layout.
const std::vector<MenuLayout> kWithoutDocument = {
    {EditMsg::FileMenu,
     {EditCmd::New.number, EditCmd::OpenAnsi.number, EditCmd::OpenOem.number, kSeparator, EditCmd::Exit.number}},
    {EditMsg::HelpMenu, {EditCmd::About.number}},
};

// A command that stands in both layouts, such as EditCmd::New, is one shared QAction, so its text
// and its action stay the same when the menus change.
const std::vector<MenuLayout> kWithDocument = {
    {EditMsg::FileMenu,
     {EditCmd::New.number, EditCmd::OpenAnsi.number, EditCmd::OpenOem.number, EditCmd::Close.number, kSeparator,
      EditCmd::InsertFile.number, EditCmd::Save.number, EditCmd::SaveAs.number, kSeparator, EditCmd::Print.number,
      EditCmd::PrintSetup.number, kSeparator, EditCmd::Exit.number}},
    {EditMsg::EditMenu,
     {EditCmd::Cut.number, EditCmd::Copy.number, EditCmd::Paste.number, EditCmd::Clear.number, kSeparator,
      EditCmd::SelectAll.number, kSeparator, EditCmd::PageBreak.number}},
    {EditMsg::SearchMenu, {EditCmd::Find.number, EditCmd::Replace.number, EditCmd::FindNext.number}},
    {EditMsg::FontMenu, {EditCmd::ChooseFont.number}},
    {EditMsg::WindowMenu,
     {EditCmd::Tile.number, EditCmd::Cascade.number, EditCmd::ArrangeIcons.number, EditCmd::CloseAll.number}},
    {EditMsg::HelpMenu, {EditCmd::About.number}},
};

// Keys without a menu item: character attributes, then paragraph alignments.
constexpr std::pair<QKeyCombination, CharAttribute> kAttributeKeys[] = {
    {Qt::CTRL | Qt::Key_F, kBold},      {Qt::CTRL | Qt::Key_U, kUnderline}, {Qt::CTRL | Qt::Key_K, kItalic},
    {Qt::CTRL | Qt::Key_D, kStrikeOut}, {Qt::CTRL | Qt::Key_T, kSubscript}, {Qt::CTRL | Qt::Key_H, kSuperscript},
};
// A key combination may occur only once in this table, in kAttributeKeys and among the shortcuts
// of the menu commands: Qt reports a shortcut shared by two enabled actions as ambiguous and
// triggers neither.
constexpr std::pair<QKeyCombination, Alignment> kAlignmentKeys[] = {
    {Qt::CTRL | Qt::Key_L, Alignment::Left},
    {Qt::CTRL | Qt::Key_R, Alignment::Right},
    {Qt::CTRL | Qt::Key_Z, Alignment::Center},
    {Qt::CTRL | Qt::Key_B, Alignment::Justify},
};

// The editor's own dialogs are light grey behind their texts and buttons, as its windows are.
void PaintLightGrey(QWidget& dialog) {
    // The palette is a copy, so it has to be set again after the change. Only the two background
    // roles are replaced; text and entry fields keep the colours they had.
    QPalette palette = dialog.palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, QColor(192, 192, 192));
    }
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
}

// Filter positions count from 1 and must match the order that SaveAsDialog preselects: 1 is Ansi,
// 2 is Oem. With any other index the document keeps its mode, so index 3 on an Oem document still
// gives Oem.
DisplayMode ModeOfFilter(int index, DisplayMode current) {
    return index == 1 ? DisplayMode::Ansi : index == 2 ? DisplayMode::Oem : current;
}

// Every mode but Oem gets the Ansi filter.
TextId FilterOf(DisplayMode mode) {
    return mode == DisplayMode::Oem ? EditMsg::OemFilter : EditMsg::AnsiFilter;
}

// The search dialogs of the editor: find closes with the first search; replace stays open until it is closed.
class SearchDialog : public CVunDialog {
public:
    // replaceIn does two jobs: it is the document that the buttons work on, and whether it is null
    // decides between the two forms of the dialog. Both the record and the document must outlive
    // the dialog, which keeps no copy of either.
    SearchDialog(SearchRecord& record, DocumentWindow* replaceIn, QWidget* parent)
        : CVunDialog(replaceIn ? EditMsg::ReplaceTitle : EditMsg::FindTitle, parent,
                     replaceIn ? QDialogButtonBox::Close : kOkCancel),
          m_record(record),
          m_text(new QLineEdit(record.text)),
          m_replacement(new QLineEdit(record.replacement)),
          m_matchCase(new QCheckBox(UiText(EditMsg::MatchCase))) {
        PaintLightGrey(*this);
        auto* form = new QFormLayout;
        // QLineEdit cuts its text when the limit is set, so a longer text from the record is
        // shortened here as well.
        m_text->setMaxLength(SearchRecord::kMaxLength);
        m_replacement->setMaxLength(SearchRecord::kMaxLength);
        form->addRow(new CVunLabel(EditMsg::FindWhat, m_text), m_text);
        if (replaceIn) {
            form->addRow(new CVunLabel(EditMsg::ReplaceWith, m_replacement), m_replacement);
        } else {
            // The field was created without a parent and has not entered a layout, so nothing else
            // would delete it. The exchange also leaves the pointer null, which is how Take knows
            // that there is no replacement to read.
            delete std::exchange(m_replacement, nullptr);
        }
        form->addRow(QString(), m_matchCase);
        m_matchCase->setChecked(record.matchCase);
        Body().addLayout(form);
        if (!replaceIn) {
            // The find form needs no buttons of its own: its OK button gets another label and ends
            // the dialog through OnOK, and OnFind then starts the search.
            Buttons().button(QDialogButtonBox::Ok)->setText(UiText(EditMsg::FindNextButton));
            return;
        }
        // Makes a button that first stores the fields and then acts, so that each click works with
        // what is typed at that moment. The action is captured by value because the click comes
        // long after this lambda has returned.
        const auto act = [this](TextId text, auto action) {
            QPushButton* button = Buttons().addButton(UiText(text), QDialogButtonBox::ActionRole);
            connect(button, &QPushButton::clicked, this, [this, action] {
                Take();
                action();
            });
            return button;
        };
        // Being the default button, it is also what the Enter key presses, so repeated Enter steps
        // through the matches.
        act(EditMsg::FindNextButton, [replaceIn] { replaceIn->FindNext(); })->setDefault(true);
        act(EditMsg::ReplaceButton, [replaceIn] { replaceIn->ReplaceAndFindNext(); });
        act(EditMsg::ReplaceAllButton, [replaceIn] { replaceIn->ReplaceAll(); });
    }

    // Copies the fields into the record that the document searches with. In the find form the
    // earlier replacement text is left untouched, so a later replace dialog can offer it again.
    void Take() {
        m_record.text = m_text->text();
        if (m_replacement) {
            m_record.replacement = m_replacement->text();
        }
        m_record.matchCase = m_matchCase->isChecked();
    }

private:
    // The fields must be in the record before DoModal returns, since OnFind searches straight
    // afterwards.
    bool OnOK() override {
        Take();
        return true;
    }

    // Belongs to the document, so the search texts are still there when the dialog is opened
    // again.
    SearchRecord& m_record;
    QLineEdit* m_text;
    // Null in the find form.
    QLineEdit* m_replacement;
    QCheckBox* m_matchCase;
};

}  // namespace

// Fills m_commands, which UpdateMenus and Command() read with at(), so this has to run before
// either of them.
void EditorFrame::CreateCommands() {
    // Wraps an action on the text control. The active document is looked up when the command is
    // triggered, not here, and without one the command does nothing.
    const auto onControl = [this](auto action) {
        return [this, action] {
            if (DocumentWindow* document = ActiveDocument()) {
                action(document->Control());
            }
        };
    };
    // The table lives only during this call; connect stores a copy of each function.
    const std::pair<TextId, std::function<void()>> commands[] = {
        {EditCmd::New, [this] { NewDocument(); }},
        {EditCmd::OpenAnsi, [this] { OnOpen(DisplayMode::Ansi); }},
        {EditCmd::OpenOem, [this] { OnOpen(DisplayMode::Oem); }},
        {EditCmd::Close,
         [this] {
             if (DocumentWindow* document = ActiveDocument()) {
                 document->close();
             }
         }},
        {EditCmd::InsertFile, [this] { OnInsertFile(); }},
        {EditCmd::Save,
         [this] {
             if (DocumentWindow* document = ActiveDocument()) {
                 // An untitled document has no file to write to yet, so saving it asks for a name
                 // first.
                 document->IsUntitled() ? SaveAsDialog(*document) : document->Save();
             }
         }},
        {EditCmd::SaveAs,
         [this] {
             if (DocumentWindow* document = ActiveDocument()) {
                 SaveAsDialog(*document);
             }
         }},
        {EditCmd::Print, [this] { OnPrint(false); }},
        {EditCmd::PrintSetup, [this] { OnPrint(true); }},
        {EditCmd::Exit, [this] { close(); }},
        {EditCmd::Cut, [this] { OnCutOrCopy(true); }},
        {EditCmd::Copy, [this] { OnCutOrCopy(false); }},
        {EditCmd::Paste, onControl([](EditorControl& control) { control.paste(); })},
        {EditCmd::Clear, [this] { OnClear(); }},
        {EditCmd::SelectAll, onControl([](EditorControl& control) { control.selectAll(); })},
        {EditCmd::PageBreak, onControl([](EditorControl& control) { control.insertPlainText(QString(QChar(0x0C))); })},
        {EditCmd::Find, [this] { OnFind(false); }},
        {EditCmd::Replace, [this] { OnFind(true); }},
        {EditCmd::FindNext, [this] { OnFindNext(); }},
        {EditCmd::ChooseFont, [this] { OnFont(); }},
        {EditCmd::Tile, [this] { m_area->tileSubWindows(); }},
        {EditCmd::Cascade, [this] { m_area->cascadeSubWindows(); }},
        {EditCmd::ArrangeIcons, [this] { ArrangeMinimizedWindows(*m_area); }},
        {EditCmd::CloseAll,
         [this] {
             // All questions come before the first window closes. Once QueryCloseAll has agreed,
             // the windows must close without asking, or the user would be asked a second time.
             if (QueryCloseAll()) {
                 // Documents() returns a list of its own, so closing windows does not disturb the
                 // loop.
                 for (DocumentWindow* document : Documents()) {
                     document->CloseWithoutAsking();
                 }
             }
         }},
        {EditCmd::About, [this] { OnAbout(); }},
    };
    for (const auto& [id, action] : commands) {
        // The frame is the parent and not a menu, so the actions survive when UpdateMenus clears
        // the menu bar, and can be put into the next set of menus.
        auto* command = new QAction(UiText(id), this);
        connect(command, &QAction::triggered, this, action);
        m_commands[id.number] = command;
    }
    Command(EditCmd::FindNext).setShortcut(Qt::Key_F3);
    // Qt reacts to a shortcut only if its action belongs to a widget. Adding it to the frame makes
    // F3 independent of the menus that are in place at the moment.
    addAction(&Command(EditCmd::FindNext));

    for (const auto& [key, bit] : kAttributeKeys) {
        // These actions have no text and enter no menu or m_commands; addAction below is all that
        // makes their keys work. Ctrl+K, for example, ends in ToggleAttribute(kItalic) on the
        // active document.
        auto* command = new QAction(this);
        command->setShortcut(key);
        connect(command, &QAction::triggered, this, [this, bit] {
            if (DocumentWindow* document = ActiveDocument()) {
                document->ToggleAttribute(bit);
            }
        });
        addAction(command);
    }
    for (const auto& [key, alignment] : kAlignmentKeys) {
        auto* command = new QAction(this);
        command->setShortcut(key);
        connect(command, &QAction::triggered, this, [this, alignment] {
            if (DocumentWindow* document = ActiveDocument()) {
                document->SetAlignment(alignment);
            }
        });
        addAction(command);
    }
}

// Rebuilds the menu bar only when the first document appears or the last one goes. m_documentMenus
// starts as true, so a first call without documents finds false against true and builds the short
// menus; had it started as false, that call would return early and leave the bar empty.
void EditorFrame::UpdateMenus() {
    const bool withDocument = !Documents().empty();
    if (withDocument == m_documentMenus) {
        return;
    }
    m_documentMenus = withDocument;
    menuBar()->clear();
    for (const MenuLayout& layout : withDocument ? kWithDocument : kWithoutDocument) {
        QMenu* menu = menuBar()->addMenu(UiText(layout.title));
        for (const unsigned id : layout.commands) {
            if (id == kSeparator) {
                menu->addSeparator();
            } else {
                menu->addAction(m_commands.at(id));
            }
        }
        if (layout.title == EditMsg::WindowMenu) {
            // Captions, the number of documents and the active one can change without a rebuild of
            // the bar, so the list is made afresh each time the menu opens.
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowMenu(*menu); });
        }
    }
    ShowDocumentState();
}

// Items of the last opening carry data and the fixed commands carry none, which is how the old
// list is told apart and removed. Deleting a QAction also takes it out of the menu.
void EditorFrame::FillWindowMenu(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->data().isValid()) {
            delete action;
        }
    }
    const auto documents = Documents();
    if (!documents.empty()) {
        // The line is marked too; otherwise one more would stay behind at each opening.
        menu.addSeparator()->setData(true);
    }
    int number = 0;
    for (DocumentWindow* document : documents) {
        // The first document "A&B" becomes "&1 A&&B": the digit is the access key, and the doubled
        // sign is shown as a single "&". The caption is inserted last, so a "%1" inside a file
        // name is not taken for a placeholder.
        QAction* item =
            menu.addAction(QStringLiteral("&%1 %2").arg(++number).arg(document->Caption().replace("&", "&&")));
        item->setData(number);
        item->setCheckable(true);
        item->setChecked(document == ActiveDocument());
        // The item stays in the menu until the next opening, and its document may be gone by then.
        // QPointer turns null in that case, and the click does nothing.
        connect(item, &QAction::triggered, this, [this, document = QPointer(document)] {
            if (document) {
                m_area->setActiveSubWindow(document);
            }
        });
    }
}

// The dialog starts in the folder of the active document, or without a given folder when there is
// none.
void EditorFrame::OnOpen(DisplayMode mode) {
    const DocumentWindow* active = ActiveDocument();
    const std::filesystem::path folder = active ? active->Path().parent_path() : std::filesystem::path();
    CVunFileDialog dialog(CVunFileDialog::Kind::Open, {}, folder, VunResText(FilterOf(mode)), this);
    dialog.setWindowTitle(UiText(mode == DisplayMode::Oem ? EditMsg::OpenOemTitle : EditMsg::OpenAnsiTitle));
    if (!dialog.DoModal()) {
        return;
    }
    // The window is made before the file is read. If reading fails it is closed again without a
    // question, so no empty document is left over, unlike in OpenNamed, which keeps its window.
    DocumentWindow& document = NewDocument();
    if (!document.Load(dialog.GetPathName(), mode, m_settings.Font())) {
        document.CloseWithoutAsking();
    }
    ShowDocumentState();
}

void EditorFrame::OnInsertFile() {
    DocumentWindow* document = ActiveDocument();
    if (!document) {
        return;
    }
    // The filter follows the mode of the document that receives the text; the filter chosen in the
    // dialog is not read back.
    CVunFileDialog dialog(CVunFileDialog::Kind::Open, {}, document->Path().parent_path(),
                          VunResText(FilterOf(document->Mode())), this);
    dialog.setWindowTitle(UiText(EditMsg::InsertTitle));
    if (dialog.DoModal()) {
        document->InsertFile(dialog.GetPathName());
        ShowDocumentState();
    }
}

// A new name is taken as well as an existing one; the document keeps its old name when the file cannot be written.
bool EditorFrame::SaveAsDialog(DocumentWindow& document) {
    CVunFileDialog dialog(CVunFileDialog::Kind::Save, {}, document.Path(), VunResText(EditMsg::SaveAsFilter), this);
    dialog.setWindowTitle(UiText(EditMsg::SaveAsTitle));
    // Preselects the document's own mode, so a user who leaves the filter alone keeps it: Oem
    // gives 2, and ModeOfFilter turns 2 back into Oem. Choosing filter 1 instead saves the
    // document as Ansi.
    dialog.SetFilterIndex(document.Mode() == DisplayMode::Oem ? 2 : 1);
    if (!dialog.DoModal()) {
        // False means cancelled here and not written below; a caller cannot tell the two apart.
        return false;
    }
    const bool saved = document.SaveAs(dialog.GetPathName(), ModeOfFilter(dialog.GetFilterIndex(), document.Mode()));
    ShowDocumentState();
    return saved;
}

// The printer chosen serves this program until it ends; the desktop's default printer stays as it is.
void EditorFrame::OnPrint(bool setupOnly) {
    DocumentWindow* document = ActiveDocument();
    if (setupOnly) {
        // Page setup needs no document. It changes m_printer itself, so the settings apply to the
        // later print jobs.
        QPageSetupDialog(&m_printer, this).exec();
        return;
    }
    if (!document) {
        return;
    }
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_printer.setDocName(document->Caption().left(kJobNameLength));
        PrintTextDocument(m_printer, *document->Control().document());
    }
}

void EditorFrame::OnCutOrCopy(bool cut) {
    DocumentWindow* document = ActiveDocument();
    if (!document) {
        return;
    }
    // Without a selection cut() and copy() would silently do nothing, so the user gets a message
    // instead.
    if (!document->Control().textCursor().hasSelection()) {
        ShowEditorMessage(VunResText(EditMsg::NoBlock), MessageIcon::Warning);
    } else if (cut) {
        document->Control().cut();
    } else {
        document->Control().copy();
    }
}

void EditorFrame::OnClear() {
    DocumentWindow* document = ActiveDocument();
    if (!document) {
        return;
    }
    // textCursor() returns a copy, but removing text through it changes the document itself.
    // Unlike cut, this leaves the clipboard alone.
    if (QTextCursor cursor = document->Control().textCursor(); cursor.hasSelection()) {
        cursor.removeSelectedText();
    } else {
        ShowEditorMessage(VunResText(EditMsg::NoBlock), MessageIcon::Warning);
    }
}

void EditorFrame::OnFind(bool replace) {
    DocumentWindow* document = ActiveDocument();
    if (!document) {
        return;
    }
    SearchDialog dialog(document->Search(), replace ? document : nullptr, this);
    // The replace form has already searched through its own buttons, so closing it must not start
    // another search.
    if (dialog.DoModal() && !replace) {
        document->FindNext();
    }
}

void EditorFrame::OnFindNext() {
    // While foundNothing is set, a repeated search does nothing; OnFind searches whatever the flag
    // says.
    if (DocumentWindow* document = ActiveDocument(); document && !document->Search().foundNothing) {
        document->FindNext();
    }
}

void EditorFrame::OnFont() {
    DocumentWindow* document = ActiveDocument();
    // A cancelled choice changes nothing. A chosen font goes into the settings even without a
    // document, and OnOpen hands it to files loaded later; of the open documents only the active
    // one changes.
    if (const auto font = ChooseFixedPitchFont(m_settings.Font(), this)) {
        m_settings.SetFont(*font);
        if (document) {
            document->ApplyFont(m_settings.Font());
        }
    }
}

void EditorFrame::OnAbout() {
    CVunDialog dialog(EditMsg::AboutTitle, this, QDialogButtonBox::Ok);
    PaintLightGrey(dialog);
    auto* name = new QLabel(UiText(EditMsg::ApplicationName));
    // Starts from the label's own font, so that only the weight differs.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* version = new QLabel(UiText(EditMsg::Version, kVersion[0], kVersion[1], kVersion[2]));
    for (QLabel* label : {name, version}) {
        label->setAlignment(Qt::AlignCenter);
        // The layout makes the labels children of the dialog, which deletes them with itself.
        dialog.Body().addWidget(label);
    }
    dialog.DoModal();
}
