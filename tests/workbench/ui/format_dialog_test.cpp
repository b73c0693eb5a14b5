/*
 * Operates the format dialog and its sub-dialogs as a user would and compares the outcome with the
 * document's format record. The main dialog stays open beside the test, so its fields are filled
 * directly, whereas modal dialogs and messages need a handler registered before the click that
 * opens them. Typed values reach the record when they are applied, and the tests follow them from
 * there to the database, to a cancelled edit or to the next document. Fields are found by label or
 * object name, buttons by their text.
 */
#include <QComboBox>
#include <QListWidget>

#include "framework/ui/controls/edit_int.h"
#include "platform/os/code_page.h"
#include "support/ui/started_window.h"
#include "workbench/ui/format/entry_dialogs.h"

namespace {

using test::Button;
using test::Click;
using test::Field;
using test::Type;

class FormatDialogTest : public testing::Test, protected test::StartedWindow {
protected:
    using StartedWindow::Run;

    // The short line serves the column tests: "01.02" in columns 1 to 5, "12,5" in 8 to 11 and "m"
    // in 13.
    FormatDialogTest() { Open("01.02  12,5 m\n"); }

    QDialog& OpenFormatDialog() {
        // The command returns with the dialog still open, which is why it can be looked up by its
        // title afterwards.
        Run(Command::FormatSelect);
        return OpenDialog("LV-Format");
    }

    // Both fields share the name of their range: "oz" stands for "ozFirst" and "ozLast".
    static void TypeColumns(QDialog& dialog, const QString& range, const QString& first, const QString& last) {
        Type(Field(dialog, range + "First"), first);
        Type(Field(dialog, range + "Last"), last);
    }

    void OnSaveDialog(const QString& name) {
        // The name is captured by value, since the handler runs after this function has returned.
        ui.OnDialog([name](QDialog& dialog) {
            Type(Field(dialog, "Format speichern unter:"), name);
            Click(dialog, "OK");
        });
    }

    // Both references stay usable when another document is opened, because the format object
    // remains the same and only its content changes.
    CScanFormat& format = Doc().Format();
    ScanFormRecord& record = format.Record();
};

TEST_F(FormatDialogTest, AFreshProfileOffersTheFormatsThatBatchModeKnows) {
    QDialog& dialog = OpenFormatDialog();
    auto& names = Field<QComboBox>(dialog, "Formatname:");
    EXPECT_TRUE(names.isEnabled());
    EXPECT_GE(names.findText("Kavro DBD-Kalk.ansätze"), 0);
    EXPECT_GE(names.findText("E2P"), 0);
    Click(dialog, "Abbrechen");
}

TEST_F(FormatDialogTest, AppliesOnlyValidColumns) {
    QDialog& dialog = OpenFormatDialog();
    const struct {
        const char *first, *last, *message, *focus;
    } refused[] = {
        {"", "5", "notwendigen Felder", "quantityFirst"},
        {"10", "5", "größer sein als \"bis\"", "quantityFirst"},
        {"10", "300", "größer sein als 256", "quantityLast"},
    };
    // This range is valid and typed first, so the check on ozLast below shows that one refused
    // field keeps the others from being applied too.
    TypeColumns(dialog, "oz", "1", "6");
    for (const auto& [first, last, message, focus] : refused) {
        TypeColumns(dialog, "quantity", first, last);
        ui.OnMessage(message);
        Click(dialog, "Anwenden");
        // The focus moves to the field at fault; with 10 to 300 that is the last column, not the
        // first.
        EXPECT_EQ(dialog.focusWidget()->objectName(), focus);
        EXPECT_EQ(record.ozLast, 0);
    }

    TypeColumns(dialog, "quantity", "7", "20");
    Type(Field(dialog, "Dezimal:"), ",");
    Type(Field(dialog, "Ordnungszahl:"), ".");
    // Quantity and unit share columns 7 to 20 only while this box is checked. The unit "m" in
    // column 13 is then found although no columns were typed for it.
    ASSERT_TRUE(Button(dialog, "Mengen und Einheiten zusammen").isChecked());
    Click(dialog, "Anwenden");

    EXPECT_FALSE(format.State().dialogOpen);
    EXPECT_TRUE(format.IsModified());
    EXPECT_EQ(Doc().GetLine(1)->oz.View(), "01.02");
    EXPECT_EQ(Doc().GetLine(1)->unit.View(), "m");
}

TEST_F(FormatDialogTest, ASavedFormatIsOnDiskAtOnce) {
    QDialog& dialog = OpenFormatDialog();
    EXPECT_FALSE(Button(dialog, "Speichern").isEnabled());
    TypeColumns(dialog, "oz", "2", "9");
    ui.OnDialog([this](QDialog& save) {
        Type(Field(save, "Format speichern unter:"), "E2P");
        // Declining to overwrite E2P leaves the save dialog open for another name. The blanks
        // around the second name are cut off.
        ui.OnMessage("bereits vorhanden", "Nein");
        Click(save, "OK");
        Type(Field(save, "Format speichern unter:"), " Büro ");
        Click(save, "OK");
    });
    Click(dialog, "Speichern");
    EXPECT_EQ(Field<QComboBox>(dialog, "Formatname:").currentText(), "Büro");
    EXPECT_FALSE(format.IsModified());

    // The program is still running with its database, so a copy is opened: it holds only what has
    // reached the disk by now.
    const test::TempDir copy;
    std::filesystem::copy(app.GetProgramDir() / "Db", copy / "Db");
    CKavroDbFormat database;
    ASSERT_EQ(database.OpenIn(copy / "Db", CKavroDbFormat::WhenMissing::Ask), CKavroDbFormat::OpenResult::Opened);
    ScanFormRecord stored;
    // ReadFormat looks the record up by its name, which has to be in the database's own encoding.
    stored.name = "Büro"_ansi;
    ASSERT_TRUE(database.ReadFormat(stored));
    EXPECT_EQ(stored.ozLast, 9);

    ui.OnMessage("Format \"Büro\" löschen?", "Ja");
    Click(dialog, "Löschen");
    EXPECT_EQ(Field<QComboBox>(dialog, "Formatname:").findText("Büro"), -1);
}

TEST_F(FormatDialogTest, AFormatThatCouldNotBeWrittenStaysUnsaved) {
    QDialog& dialog = OpenFormatDialog();
    TypeColumns(dialog, "oz", "2", "9");
    const std::filesystem::path database = app.GetProgramDir() / "Db";
    // With its folder moved away, the database can't be written, and the save has to fail.
    std::filesystem::rename(database, folder / "gone");
    bool keptOpen = false;
    ui.OnDialog([&](QDialog& save) {
        Type(Field(save, "Format speichern unter:"), "Büro");
        ui.OnMessage("konnten nicht gespeichert werden");
        Click(save, "OK");
        // Noted inside the handler, before Abbrechen closes the dialog.
        keptOpen = save.isVisible();
        Click(save, "Abbrechen");
    });
    Click(dialog, "Speichern");

    EXPECT_TRUE(keptOpen);
    // The changes exist only in memory, so the format must still count as modified and offer
    // saving.
    EXPECT_TRUE(format.IsModified());
    EXPECT_TRUE(Button(dialog, "Speichern").isEnabled());
    // A failed save must not leave a new, empty folder behind; it would also be in the way when
    // the old one is moved back.
    EXPECT_FALSE(std::filesystem::exists(database));
    std::filesystem::rename(folder / "gone", database);
}

TEST_F(FormatDialogTest, CancelUndoesASelectionButNotTheNextDocumentsFormat) {
    record.ozLast = 4;
    QDialog& dialog = OpenFormatDialog();
    // A single letter is enough to pick E2P, whose ozLast is 11. Cancelling brings back the 4 that
    // was set before the dialog opened.
    QTest::keyClicks(&Field(dialog, "Formatname:"), "E");
    EXPECT_EQ(Field<CVunEditInt>(dialog, "ozLast").GetInt(), 11);
    Click(dialog, "Abbrechen");
    EXPECT_EQ(record.ozLast, 4);

    OpenFormatDialog();
    // The new document closes the dialog. The backup taken on opening belongs to the old document,
    // so the record must show 0 and not the 4 from the backup.
    Open("x\n", "other.txt");
    EXPECT_FALSE(format.State().dialogOpen);
    EXPECT_EQ(record.ozLast, 0);
}

TEST_F(FormatDialogTest, KeepsBothWhatWasMarkedAndWhatWasTyped) {
    QDialog& dialog = OpenFormatDialog();
    TypeColumns(dialog, "text", "30", "60");
    // Changes the record behind the open dialog, as marking columns in the text does, while the
    // typed text columns are not applied yet. OnFormatChanged has to bring in the new values
    // without discarding the typed ones.
    record.quantityFirst = 7;
    record.quantityLast = 11;
    record.unitFirst = record.unitLast = 13;
    Doc().OnFormatChanged();
    Click(dialog, "Anwenden");
    EXPECT_EQ(std::tuple(record.quantityLast, record.unitFirst, record.textLast), std::tuple(11, 13, 60));
}

TEST_F(FormatDialogTest, NewKeepsTheChangesWhenSavingIsCancelled) {
    QDialog& dialog = OpenFormatDialog();
    TypeColumns(dialog, "oz", "2", "9");
    ui.OnMessage("wurde geändert", "Ja");
    // Answering Ja and then cancelling the save has to stop New as a whole. The record holds 9
    // afterwards, so the typed value was taken over before the question.
    ui.OnDialog([](QDialog& save) { Click(save, "Abbrechen"); });
    Click(dialog, "Neu");
    EXPECT_EQ(record.ozLast, 9);

    // Nein gives up the changes, and the fields return to 0.
    ui.OnMessage("wurde geändert", "Nein");
    Click(dialog, "Neu");
    EXPECT_EQ(Field<CVunEditInt>(dialog, "ozLast").GetInt(), 0);
}

TEST_F(FormatDialogTest, TheMenuAsksForANameOnlyWhenThereIsNone) {
    format.SetModified();
    // Only the first save gets a handler for the dialog. Later saves know the name "Meins" and
    // must get by without asking.
    OnSaveDialog("Meins");
    Run(Command::FormatSave);
    EXPECT_FALSE(IsEnabled(Command::FormatSave));

    record.ozLast = 8;
    format.SetModified();
    Run(Command::FormatSave);
    // The format has just been saved, so New has nothing to ask and clears the record at once.
    Run(Command::FormatNew);
    EXPECT_EQ(record.ozLast, 0);
    ASSERT_TRUE(format.Load("Meins"));
    EXPECT_EQ(record.ozLast, 8);
}

TEST_F(FormatDialogTest, PricesAndOptionsShareTheirBits) {
    QDialog& main = OpenFormatDialog();
    ui.OnDialog([](QDialog& dialog) {
        Type(Field(dialog, "text0"), "EP");
        Click(dialog, "Text muß vorhanden sein");
        Click(dialog, "nach GP");
        Type(Field(dialog, "text2"), "€");
        Click(dialog, "regulärer Ausdruck");
        Click(dialog, "den letzten Preis der Position übernehmen");
        Click(dialog, "OK");
    });
    Click(main, "Preise");
    // One flag word per text: the first belongs to "text0", the last to the text after GP, and the
    // middle one stays 0.
    EXPECT_EQ(record.priceTextFlags,
              (std::array<std::uint16_t, 3>{ScanEntryOption::Required, 0, ScanEntryOption::Mask}));
    EXPECT_EQ(record.priceTextAfterGp.View(), "€"_ansi);
    EXPECT_TRUE(Button(main, "Speichern").isEnabled());

    ui.OnDialog([this](QDialog& dialog) {
        Click(dialog, "Ordnungszahlen stehen nicht frei.");
        // The first OK is refused because no column was entered, and the dialog stays open for the
        // 12.
        ui.OnMessage("von 2 bis 256");
        Click(dialog, "OK");
        Type(Field(dialog, "Sie beginnen stets vor der Spalte:"), "12");
        Click(dialog, "OK");
    });
    Click(main, "Optionen");
    // TakeLastPrice comes from the price dialog and OzBeforeLimit from this one. Both live in
    // formatOptions, so each dialog may change only its own bits.
    EXPECT_EQ(record.formatOptions, ScanFormatOption::OzBeforeLimit | ScanFormatOption::TakeLastPrice);
    EXPECT_EQ(int{record.ozColumnLimit}, 12);
}

TEST_F(FormatDialogTest, EditsPositionKinds) {
    ui.OnDialog([this](QDialog& dialog) {
        // The marked text arrives without a kind, and an entry can't be added before one is
        // chosen.
        ui.OnMessage("Bitte Positionsart wählen!");
        Click(dialog, "Hinzufügen");
        Click(dialog, "Alternativ-/Wahlposition");
        Click(dialog, "Hinzufügen");
        Type(Field(dialog, "Text:"), "Bedarf");
        Click(dialog, "Bedarfposition mit GB");
        // Takes over the entry still in the input fields as well: "Bedarf" was never added by
        // hand, yet it becomes the second entry.
        Click(dialog, "Übernehmen");
    });
    ShowPosArtDialog(&Frame(), format, FormatEntry{"Wahl", ScanEntryOption::InColumn, 5});
    EXPECT_EQ(GetKindEntry(record, 0),
              (FormatEntry{"Wahl", ScanEntryOption::InColumn, 5, ScanPositionKind::Alternativposition}));
    EXPECT_EQ(record.kindCode[1], ScanPositionKind::BedarfMitGB);

    // A marked entry that was dragged wider keeps its kind.
    ui.OnDialog([](QDialog& dialog) {
        Click(dialog, "Ändern");
        Field<QListWidget>(dialog, "entries").setCurrentRow(0);
        EXPECT_FALSE(Button(dialog, "Ändern").isEnabled());
        Click(dialog, "Löschen");
        Click(dialog, "Schließen");
    });
    ShowPosArtDialog(&Frame(), format, FormatEntry{"Bedarfspos."});
    EXPECT_EQ(GetKindEntry(record, 0), (FormatEntry{"Bedarfspos.", 0, 0, ScanPositionKind::BedarfMitGB}));
    EXPECT_EQ(CountKindEntries(record), 1);
}

TEST_F(FormatDialogTest, EditsIgnoredTexts) {
    ui.OnDialog([this](QDialog& dialog) {
        // Adds the marked text just as it was handed over, with its options; the fields are then
        // reused for "Seite".
        Click(dialog, "Hinzufügen");
        Type(Field(dialog, "Text:"), "Seite");
        Click(dialog, "Text und alles bis Zeilenende");
        Click(dialog, "Nur in Spalte:");
        // Restricting the text to a column needs a column number, so this attempt is refused and
        // the next one, with 60, succeeds.
        ui.OnMessage("notwendigen Felder");
        Click(dialog, "Hinzufügen");
        Type(Field(dialog, "column"), "60");
        Click(dialog, "Hinzufügen");
        Click(dialog, "Übernehmen");
    });
    const FormatEntry marked{"Summe", ScanEntryOption::IgnoreText | ScanEntryOption::BlanksBefore};
    ShowIgnoreTextDialog(&Frame(), format, marked);
    EXPECT_EQ(GetIgnoreEntry(record, 0), marked);
    // "Seite" was already added when Übernehmen was clicked and must not be added a second time.
    ASSERT_EQ(CountIgnoreEntries(record), 2);

    ui.OnDialog([](QDialog& dialog) {
        Field<QListWidget>(dialog, "entries").setCurrentRow(0);
        Click(dialog, "Löschen");
        EXPECT_FALSE(Button(dialog, "Ändern").isEnabled());
        // This dialog spells its button with "ss", the one for position kinds with "ß"; Click goes
        // by the text shown.
        Click(dialog, "Schliessen");
    });
    ShowIgnoreTextDialog(&Frame(), format);
    EXPECT_EQ(GetIgnoreEntry(record, 0),
              (FormatEntry{"Seite", ScanEntryOption::IgnoreToEnd | ScanEntryOption::InColumn, 60}));
}

}  // namespace
