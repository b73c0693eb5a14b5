// A record grid over a source of four small records, and a window test around it.
#pragma once

#include <QApplication>
#include <QMenu>
#include <cstring>

#include "framework/ui/controls/edit.h"
#include "framework/ui/grid/grid.h"
#include "support/ui/ui_test.h"

// A name of 6 bytes, a protected flag and a note that the user may hide.
struct Record {
    // Six bytes of name are followed by two of padding, because the number is aligned to four.
    // That puts the flag at offset 8 and the note at 12, as the columns below state. Any change to
    // a member has to be carried over to them.
    char name[6];
    std::int32_t flag;
    char note[10];
};

inline constexpr GridColumnDef kColumns[] = {
    {.title = "Name", .offset = 0, .size = 6, .width = 80},
    {.title = "Fehler",
     .type = GridFieldType::Int32,
     .offset = 8,
     .size = 4,
     .width = 40,
     .flags = GridColumnFlag::Protected,
     .flagTexts = "X; "},
    {.title = "Notiz", .offset = 12, .size = 10, .width = 90, .flags = GridColumnFlag::Hideable},
};
inline constexpr GridDefinition kDefinition{
    .name = "TEST", .title = "Test", .recordSize = sizeof(Record), .columns = kColumns};

class RecordSource : public CVunGridDb {
public:
    int GetRecordCount() const override { return static_cast<int>(records.size()); }
    bool GetRecord(int row, std::span<char> buffer) const override {
        std::memcpy(buffer.data(), &records.at(row), sizeof(Record));
        return true;
    }
    bool PutRecord(int row, std::span<const char> record) override {
        std::memcpy(&records.at(row), record.data(), sizeof(Record));
        return true;
    }
    // Records can be neither inserted nor deleted, so the source keeps its number of rows
    // throughout a test.
    bool InsertRecord(int, std::span<const char>, bool) override { return false; }
    bool DeleteRecord(int) override { return false; }

    std::vector<Record> records;
};

// Hears the beeps and passes everything else on.
class BeepCounter : public Host {
public:
    explicit BeepCounter(Host& inner) : m_inner(inner) {}
    MessageAnswer ShowMessage(const HostMessage& message) override { return m_inner.ShowMessage(message); }
    // Counted and not passed on; the wrapped host does not hear of the beep.
    void Beep() override { ++beeps; }
    std::optional<std::string> ReadClipboard(ClipboardFormat format) override { return m_inner.ReadClipboard(format); }
    bool WriteClipboard(ClipboardFormat format, std::string_view data, bool add) override {
        return m_inner.WriteClipboard(format, data, add);
    }

    int beeps = 0;

private:
    Host& m_inner;
    // Declared after m_inner, so the wrapped host is set before the scope begins, and the scope
    // ends before anything else here is destroyed.
    HostScope m_scope{*this};
};

// Only digits in the notes.
class DigitGrid : public CVunGrid {
public:
    using CVunGrid::CVunGrid;

    // Pairs of the previous and the new row, in the order of the calls.
    std::vector<std::pair<int, int>> rowChanges;

protected:
    void InitColumnEditor(int column, CVunEdit& editor) override {
        if (column == 2) {
            // The star also admits an empty note, so a note can be cleared.
            editor.SetTextExpression("^[0-9]*$");
        }
    }
    void OnCurrentRowChanged(CVunGridCell previous, CVunGridCell current) override {
        rowChanges.emplace_back(previous.row, current.row);
    }
};

class GridTest : public test::UiTest {
protected:
    GridTest() {
        for (const char* name : {"a", "b", "c", "d"}) {
            Record record{};
            // The names have one letter each and fit the six bytes; strcpy itself checks no
            // length.
            std::strcpy(record.name, name);
            source.records.push_back(record);
        }
        // Only the second record, "b", has its flag set.
        source.records[1].flag = 1;
    }

    // Left to the tests, since some want to pass a saved layout or change the source before the
    // grid reads it.
    void Attach(CVunGridState* layout = nullptr) {
        ASSERT_TRUE(grid.Attach(&source, layout));
        grid.resize(400, 300);
        test::Show(grid);
    }
    chain Text(int row, int column) const {
        chain text;
        EXPECT_TRUE(grid.GetCellText({row, column}, GridTextPurpose::Display, text));
        return text;
    }
    // The first character goes to the grid, which opens an editor; the rest goes to that editor,
    // by then the focused widget. Nothing is confirmed: the editor stays open with the text.
    void TypeAt(CVunGridCell cell, const QString& text) {
        grid.SetCurrentCell(cell, false, true);
        QTest::keyClicks(&grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }
    // Any focused widget other than the grid counts as the editor. The result is null when the
    // grid has the focus or nothing has it.
    QWidget* Editor() const { return QApplication::focusWidget() != &grid ? QApplication::focusWidget() : nullptr; }
    QAction& MenuItem(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            // The ampersand that marks the shortcut letter is removed from a copy of the text, so
            // tests can name items as they are read.
            if (action->text().remove('&') == text) {
                return *action;
            }
        }
        // A reference cannot be empty, so a missing item ends the test here.
        throw std::runtime_error("no menu item " + text.toStdString());
    }

    // Declared before the grid, so that it is destroyed after it; the grid holds a pointer to the
    // source.
    RecordSource source;
    DigitGrid grid{kDefinition};
    BeepCounter host{ui.Host()};
};
