// The comparison of the open LV with a second file, from the menu to the protocol that the desktop shows.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QRadioButton>
#include <regex>

#include "compare/ui/compare_dialog.h"
#include "import/drivers/import_drivers.h"
#include "platform/os/ini_file.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/gaeb90_lines.h"
#include "support/process.h"
#include "support/ui/started_window.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Counts without overlap, since the search goes on behind each hit: "aa" is found once in "aaa".
// The part must not be empty, or the search would stay where it is.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Starts the main window with the import drivers and the compare command, and puts a script in the
// place of the desktop's opener. A test opens an LV, calls CompareWith and then reads the report
// through ShownProtocol, which learns its path from the script's note.
class CompareWindowTest : public testing::Test, protected test::StartedWindow {
protected:
    CompareWindowTest() : StartedWindow(ImportParts(), AddCompareCommand) {
        // The desktop notes the file that it is to show.
        const fs::path opener =
            test::WriteFile(folder / "bin" / "xdg-open", "#!/bin/sh\nprintf %s \"$1\" >\"$0.file\"\n");
        permissions(opener, fs::perms::owner_all);
        // The folder stands before the old PATH, so this xdg-open is found first while other
        // tools, such as pdftotext, can still be reached.
        qputenv("PATH", QByteArray::fromStdString((folder / "bin").native() + ":") + m_path);
    }
    ~CompareWindowTest() override {
        qputenv("PATH", m_path);
        // The report is left behind for the desktop to show, so the test deletes it. The path is
        // empty when no report was fetched.
        if (!m_shown.empty()) {
            fs::remove(m_shown);
        }
    }

    void OpenTender() {
        ASSERT_TRUE(Doc().OpenFile(m_tender, {}));
        // An LV without objects would leave nothing to compare, so opening alone is not enough.
        ASSERT_FALSE(Doc().LvObjects().All().empty());
    }

    // Chooses the file in the dialog and confirms it, by OZ unless a sync is named; then the expected messages come.
    void CompareWith(const fs::path& file, const std::vector<std::pair<QString, QString>>& messages = {},
                     const QString& sync = {}) {
        ui.OnDialog([file, sync](QDialog& dialog) {
            test::Type(test::Field(dialog, "Vergleichsdatei:"), QString::fromStdString(file.string()));
            // Comparing by OZ must be the choice when the dialog opens; a sync that is named is
            // clicked only after this check.
            EXPECT_TRUE(test::Button(dialog, "die Ordnungszahlen").isChecked());
            if (!sync.isEmpty()) {
                test::Click(dialog, sync);
            }
            test::Click(dialog, "OK");
        });
        // The messages are registered before the command runs, because the command does not return
        // until they are answered. They are listed in the order in which they appear.
        for (const auto& [part, answer] : messages) {
            ui.OnMessage(part, answer);
        }
        StartedWindow::Run(Command::CompareWith);
        // Fails when the dialog or an expected message never came.
        EXPECT_TRUE(ui.AllDialogsSeen());
    }

    // The lines of the protocol that the desktop was given, with single blanks; empty when none was shown.
    std::string ShownProtocol(int waitMs = 5000) {
        const fs::path note = folder / "bin" / "xdg-open.file";
        // No note within the time means that nothing was shown. A test that expects no report
        // gives a shorter time, because it has to wait for all of it.
        if (!QTest::qWaitFor([&] { return fs::exists(note); }, waitMs)) {
            return {};
        }
        m_shown = test::ReadFile(note);
        const test::ProcessResult text = test::RunProcess({"pdftotext", "-layout", m_shown.string(), "-"});
        EXPECT_EQ(text.status, 0);
        // The layout option keeps a row of the report on one line but pads its columns with
        // blanks. Reducing these to one lets a test compare whole lines; the line breaks stay, as
        // the pattern names only blanks and tabs.
        return std::regex_replace(text.output, std::regex("[ \\t]+"), " ");
    }

    std::string Tender() const { return test::ReadFile(m_tender); }

    // The fixture itself is not changed: a test alters the text in memory and writes it to its own
    // folder.
    fs::path m_tender = test::SourcePath("tests/compare/fixtures/tender.x83");
    fs::path m_shown;
    // Takes the PATH as it was: member initialisers run before the constructor's body, which
    // changes it.
    QByteArray m_path = qgetenv("PATH");
};

TEST_F(CompareWindowTest, ReportsAChangedQuantityAndAnAddedPosition) {
    OpenTender();
    std::string changed = Tender();
    // 1.20's quantity 6 becomes 7, and 1.120 is copied as 1.125 behind it.
    const std::size_t position20 = changed.find("RNoPart=\"20\"");
    const std::size_t quantity = changed.find("<Qty>6.000</Qty>", position20);
    // The search would run on to a later position with the same quantity, or give npos. The limit
    // of 100 characters makes sure that the quantity belongs to 1.20.
    ASSERT_LT(quantity - position20, 100U);
    // 16 is the length of the element replaced, and the new one is as long.
    changed.replace(quantity, 16, "<Qty>7.000</Qty>");
    // Searches backwards from the number to the beginning of its item. The 7 added to the end
    // takes in the closing tag, so the copy is a complete element.
    const std::size_t start = changed.rfind("<Item ", changed.find("RNoPart=\"120\""));
    const std::size_t end = changed.find("</Item>", start) + 7;
    std::string copy = changed.substr(start, end - start);
    copy.replace(copy.find("RNoPart=\"120\""), 13, "RNoPart=\"125\"");
    // The copy needs an ID of its own, since an ID may occur only once in an XML document. The 5
    // skips ID="_ and the four characters behind it are replaced.
    copy.replace(copy.find("ID=\"_") + 5, 4, "c0de");
    changed.insert(end, "\n" + copy);
    const fs::path other = test::WriteFile(folder / "vergleich.x83", changed);

    CompareWith(other);
    const std::string protocol = ShownProtocol();
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(Count(protocol, ">>> Nur in der Vergleichsdatei"), 1) << protocol;
    EXPECT_THAT(protocol, HasSubstr("\nPosition 1.125 >>> Nur in der Vergleichsdatei\n"));
    EXPECT_EQ(Count(protocol, "unterschiedlich"), 1);
    // The line gives the old quantity, the new one and the difference, 7 - 6 = 1, with decimal
    // commas.
    EXPECT_THAT(protocol, HasSubstr("\nPosition 1.20 Menge unterschiedlich 6,000 7,000 1,000\n"));
    EXPECT_EQ(Count(protocol, "<<<"), 0);
    // The counters must add up: 15 identical and 1 changed make the 16 of the project file, and
    // with the 1 added they make 17.
    EXPECT_THAT(protocol,
                HasSubstr("\nin der Projektdatei 16\nin der Vergleichsdatei 17\n"
                          "hinzugekommen (nur in der Vergleichsdatei) 1\nentfallen (nur in der Projektdatei) 0\n"
                          "mit Unterschieden 1\nidentisch 15\n"));
    EXPECT_THAT(protocol,
                HasSubstr("Projektdatei: " + m_tender.string() + "\nVergleichsdatei: " + other.string() + "\n"));
}

TEST_F(CompareWindowTest, AsksBeforeAReportWithoutDifferencesOnly) {
    OpenTender();
    // An identical copy: nothing differs, and No leaves it without a report.
    CompareWith(test::WriteFile(folder / "kopie.x83", Tender()),
                {{"Es wurden keine Unterschiede festgestellt", "Nein"}});
    EXPECT_EQ(ShownProtocol(500), "");

    // A file cut short is not read, which is no reason to say that nothing differs.
    CompareWith(test::WriteFile(folder / "kurz.x83", Tender().substr(0, 4'000)),
                {{"Zeile 92, Spalte 82", "OK"}, {"konnte nicht gelesen werden, die Dateien wurden daher nicht", "OK"}});
    EXPECT_EQ(ShownProtocol(500), "");
}

TEST_F(CompareWindowTest, RefusesWhatCannotBeCompared) {
    // An LV opened from plain text has no LV file behind it, so the command stops with a message
    // before its dialog appears.
    ASSERT_TRUE(Open("01.010       Aushub\n             5 m\n"));
    ui.OnMessage("aus einer LV-Datei (GAEB, ÖNORM A 2063, u.a.) eingelesen wurde");
    StartedWindow::Run(Command::CompareWith);

    OpenTender();
    const fs::path text = test::WriteFile(folder / "brief.txt", "Sehr geehrte Damen und Herren,\n");
    ui.OnDialog([&](QDialog& dialog) {
        auto& file = test::Field<QLineEdit>(dialog, "Vergleichsdatei:");
        // Each unsuitable file brings its message and leaves the dialog open with the focus back
        // in the file field, ready for another path. One of the files is missing; the other exists
        // but is a letter.
        for (const auto& [path, message] : {std::pair{folder / "fehlt.x83", "kann nicht gefunden werden"},
                                            std::pair{text, "ist für den Vergleich nicht geeignet"}}) {
            test::Type(file, QString::fromStdString(path.string()));
            ui.OnMessage(message);
            test::Click(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible()) << message;
            EXPECT_EQ(dialog.focusWidget(), &file) << message;
        }
        test::Click(dialog, "Abbrechen");
    });
    StartedWindow::Run(Command::CompareWith);
    EXPECT_TRUE(ui.AllDialogsSeen());
    // Neither the refused files nor the cancelled dialog may leave a file name in the user's
    // settings.
    EXPECT_FALSE(os::IniFile(app.GetUserIni()).Get("Dateivergleich", "Datei"));
}

TEST_F(CompareWindowTest, ByShortTextAChangedTextPartsTheRestOfItsGroup) {
    OpenTender();
    std::string changed = Tender();
    const std::string text = "Rückbau Fenster, Außenraffstore";
    changed.replace(changed.find(text), text.size(), "Rückbau Fenster und Raffstore");
    CompareWith(test::WriteFile(folder / "text.x83", changed), {}, "den Kurztext");

    // 2.20 and the eight positions behind it in its group stand on both sides; the next group pairs again.
    const std::string protocol = ShownProtocol();
    // Counts the lines that begin with "Position " and end with the given mark. The line break is
    // part of what is searched for, so only beginnings of lines count, and the step of one leaves
    // the hit just found.
    const auto positions = [&](const std::string& side) {
        int count = 0;
        for (std::size_t at = 0; (at = protocol.find("\nPosition ", at)) != std::string::npos; ++at) {
            count += protocol.substr(at, protocol.find('\n', at + 1) - at).ends_with(side);
        }
        return count;
    };
    EXPECT_EQ(positions("<<< Nur in der Projektdatei"), 9) << protocol;
    EXPECT_EQ(positions(">>> Nur in der Vergleichsdatei"), 9);
    EXPECT_THAT(protocol, HasSubstr("\nPosition 2.20 <<< Nur in der Projektdatei\n"));
    EXPECT_THAT(protocol, HasSubstr("\nPosition 2.100 >>> Nur in der Vergleichsdatei\n"));
    // The position before the changed one still pairs and is not listed. The blank behind 2.10
    // keeps 2.100, which is listed, out of the count.
    EXPECT_EQ(Count(protocol, "Position 2.10 "), 0);
    // The short text is what pairs the positions here, so a changed one shows as missing on one
    // side and added on the other, not as a difference.
    EXPECT_EQ(Count(protocol, "Kurztext unterschiedlich"), 0);
    // Of 16 positions 9 find no partner, which leaves 16 - 9 = 7 identical ones.
    EXPECT_THAT(protocol,
                HasSubstr("hinzugekommen (nur in der Vergleichsdatei) 9\nentfallen (nur in der Projektdatei) 9\n"
                          "mit Unterschieden 0\nidentisch 7\n"));
    // The choice made in the dialog is kept in the user's settings.
    EXPECT_EQ(os::IniFile(app.GetUserIni()).Get("Dateivergleich", "SyncOpt"), "1");
}

// A file read with a message of its reader: the report ends with the message, behind the counters.
TEST_F(CompareWindowTest, TheMessagesOfTheImportFollowTheClosingLines) {
    // Builds a GAEB 90 file with a single position; the two files of this test differ only in the
    // line passed in.
    const auto lv = [](const std::string& position) {
        return test::Gaeb90File({test::Gaeb90Opening("PPPP"), position, "25Aushub", "99"});
    };
    ASSERT_TRUE(Doc().OpenFile(test::WriteFile(folder / "lv.d83", lv("210010     NNN")), {}));
    // Assignment numbers on a position without alternatives: read, and noted.
    CompareWith(test::WriteFile(folder / "vergleich.d83", lv("210010     NNN0012")),
                {{"Es wurden keine Unterschiede festgestellt", "Ja"}});
    const std::string protocol = ShownProtocol();
    // The two headings are searched for with the line breaks round them, so each must fill a line
    // of its own.
    const std::size_t counters = protocol.find("\nidentisch 1\n");
    const std::size_t heading = protocol.find("\nMeldungen beim Einlesen der Vergleichsdatei\n");
    ASSERT_NE(counters, std::string::npos) << protocol;
    ASSERT_NE(heading, std::string::npos) << protocol;
    EXPECT_LT(counters, heading);
    // Counts from the heading onwards, so the message must stand in that closing part, and just
    // once.
    EXPECT_EQ(Count(protocol.substr(heading), "Zuordnungszahlen"), 1) << protocol;
}

}  // namespace
