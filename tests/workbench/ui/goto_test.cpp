/*
 * Moves through a document of five pages with the "Gehe zu" dialog and compares caret, scroll
 * position and status line after each click.
 */
#include <QComboBox>
#include <QLineEdit>

#include "support/ui/started_window.h"

namespace {

class GotoTest : public testing::Test, protected test::StartedWindow {
protected:
    using StartedWindow::Run;

    void Press(const QString& button, const QString& number) {
        QDialog& sheet = OpenDialog("Gehe zu");
        test::Type(*test::Field<QComboBox>(sheet, "Seitenzahl:").lineEdit(), number);
        test::Click(sheet, button);
    }
};

TEST_F(GotoTest, JumpsToPagesAndBack) {
    // The pages start in lines 1, 4, 6, 10 and 12.
    Open("1\n1\n1\n\f2\n2\n\f3\n3\n3\n3\n\f4\n4\n\f5\n5\n");
    Run(Command::GoTo);
    const struct {
        const char* button;
        const char* number;
        int line;
        bool found = true;
    } steps[] = {
        {"Vorherige", "", 1, false}, {"Gehe zu", "3", 6},  {"Gehe zu", "-5", 12},      {"Gehe zu", "6", 12, false},
        {"Gehe zu", "x", 12, false}, {"Zurück", "5", 6},   {"Gehe zu", "5", 12},       {"Zurück", "5", 6},
        {"Nächste", "", 10},         {"Vorherige", "", 6}, {"Vorherige", "", 4},       {"Nächste", "", 6},
        {"Nächste", "", 10},         {"Nächste", "", 12},  {"Nächste", "", 12, false}, {"Gehe zu", "1", 1},
    };
    for (const auto& [button, number, line, found] : steps) {
        SCOPED_TRACE(std::string(button) + ' ' + number);
        Press(button, number);
        EXPECT_EQ(View().Caret().Line(), line);
        // One line above the target stays visible, except at the top of the document.
        EXPECT_EQ(View().TopLeft().Line(), std::max(line - 1, 1));
        EXPECT_EQ(Status() != "Die Seite konnte nicht gefunden werden", found);
        // What was typed stays, also after "Zurück".
        EXPECT_EQ(test::Field<QComboBox>(OpenDialog("Gehe zu"), "Seitenzahl:").currentText(), number);
    }

    // An empty document has no pages at all, so even page 1 is reported as not found.
    Doc().DeleteContents();
    Press("Gehe zu", "1");
    EXPECT_EQ(Status(), "Die Seite konnte nicht gefunden werden");
}

}  // namespace
