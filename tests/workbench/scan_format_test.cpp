/*
 * Checks how formats are kept, edited and protected, with a real database and profile in a
 * temporary folder. Each ProgramRun stands for one start of the program, so a second one on the
 * same folder shows what the first really stored. Questions to the user are answered from
 * host.answers in order, and a test that counts the messages proves where no question was asked.
 * The last test covers the rules by which the dialogs accept or refuse input.
 */
#include "workbench/format/scan_format.h"

#include <gmock/gmock.h>

#include "formatdb/format_db.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "workbench/format/format_rules.h"

namespace {

using testing::HasSubstr;

// One run of the program on a folder.
struct ProgramRun {
    // The format is built on the database before that is open, so the database must be declared
    // first, and opening it has to come before InitDefaultFormats adds the built-in formats.
    explicit ProgramRun(const test::TempDir& folder) : format(database, os::IniFile(folder / "user.ini")) {
        database.OpenIn(folder.Path(), CKavroDbFormat::WhenMissing::Create);
        format.InitDefaultFormats();
    }

    CKavroDbFormat database;
    CScanFormat format;
};

class ScanFormat : public testing::Test {
protected:
    ScriptedHost host;
    test::TempDir folder;
    // Declared after the folder it works in, so it is destroyed before the folder is.
    ProgramRun run{folder};
    CScanFormat& format = run.format;
};

TEST_F(ScanFormat, BuiltInFormatsAreAddedOnceAndKeepTheUsersChanges) {
    ASSERT_TRUE(format.Load("E2P"));
    format.Record().headerLines = 4;
    EXPECT_EQ(format.SaveCurrent(), FormatSaveResult::Overwritten);

    ProgramRun next(folder);
    EXPECT_THAT(next.format.GetNames(),
                testing::UnorderedElementsAre("E2P", "Kavro DBD-Kalk.ansätze"_ansi, "Standard bei neuem Format"));
    // A failed Load must leave the name empty, and the changed E2P must not have been replaced by
    // the built-in one.
    EXPECT_FALSE(next.format.Load("x"));
    EXPECT_EQ(next.format.GetName(), "");
    ASSERT_TRUE(next.format.Load("E2P"));
    EXPECT_EQ(next.format.Record(), format.Record());
}

TEST_F(ScanFormat, LongNamesCountByTheirStartAndTheLastOneIsRemembered) {
    // The temporary run ends with this statement, so the next one depends on what was stored.
    // Names count by their first 25 characters: 30 were saved, and a query with 26 finds the same
    // format.
    EXPECT_EQ(ProgramRun(folder).format.Save(std::string(30, 'a')), FormatSaveResult::Added);
    const ProgramRun next(folder);
    EXPECT_TRUE(next.format.Exists(std::string(26, 'a')));
    EXPECT_EQ(next.format.GetLastName(), std::string(25, 'a'));
}

TEST_F(ScanFormat, NewOffersToSaveAndStartsFromTheDefaultFormat) {
    format.Record().footerLines = 2;
    format.Save("Standard bei neuem Format");
    // Without a name, a save has no target and depends on the save dialog.
    format.SetName({});
    format.Record().footerLines = 7;
    format.SetModified();

    // Cancel stops New. The first Yes fails too, because no save dialog is set yet; the second Yes
    // saves the changes as "Sieben" and lets New go on.
    host.answers = {MessageAnswer::Cancel, MessageAnswer::Yes, MessageAnswer::Yes};
    EXPECT_FALSE(format.New());
    EXPECT_FALSE(format.New()) << "there is nobody to ask for a name";
    format.SetSaveDialog([](CScanFormat& edited) { return edited.SaveUnder("Sieben"); });
    EXPECT_TRUE(format.New());

    EXPECT_EQ(format.GetName(), "");
    EXPECT_EQ(format.Record().footerLines, 2);
    ASSERT_TRUE(format.Load("Sieben"));
    EXPECT_EQ(format.Record().footerLines, 7);
}

TEST_F(ScanFormat, OverwritingAnotherFormatAndDeletingNeedConsent) {
    // Four answers for five calls: the third save asks nothing, since E2P has by then become the
    // current format.
    host.answers = {MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_EQ(format.SaveUnder("E2P"), FormatSaveResult::NotSaved);
    EXPECT_EQ(format.SaveUnder("E2P"), FormatSaveResult::Overwritten);
    EXPECT_EQ(format.SaveUnder("E2P"), FormatSaveResult::Overwritten);
    EXPECT_FALSE(format.Delete("E2P"));
    EXPECT_TRUE(format.Delete("E2P"));
    EXPECT_EQ(host.messages.size(), 4U);
    EXPECT_TRUE(format.IsEmpty());
    EXPECT_FALSE(format.Exists("E2P"));
}

TEST_F(ScanFormat, CancellingRestoresRecordPatternsAndUnsavedState) {
    format.SetModified();
    const ScanFormRecord before = format.Record();
    format.TakeBackup();
    format.Select("E2P");
    format.RestoreBackup();
    EXPECT_EQ(format.Record(), before);
    // The patterns are checked apart from the record, because those of E2P could remain although
    // the record is back.
    EXPECT_TRUE(format.Prepared().ignorePatterns[0]);
    EXPECT_FALSE(format.Prepared().ignorePatterns[1]);
    EXPECT_TRUE(format.IsModified());
}

TEST_F(ScanFormat, DeletingAnEntryMovesLaterOnesUpWithTheirPatterns) {
    format.Load("Kavro DBD-Kalk.ansätze"_ansi);
    // DeleteKindEntry counts from 1, whereas GetKindEntry and the patterns count from 0. Numbers
    // outside the list change nothing and don't mark the format as modified.
    format.DeleteKindEntry(0);
    format.DeleteKindEntry(11);
    EXPECT_FALSE(format.IsModified());

    format.DeleteKindEntry(1);
    EXPECT_EQ(CountKindEntries(format.Record()), 4);
    EXPECT_EQ(GetKindEntry(format.Record(), 0).kind, ScanPositionKind::Alternativposition);
    EXPECT_TRUE(format.Prepared().kindPatterns[0]->Search("*** Alternativposition"));
    EXPECT_TRUE(format.IsModified());
}

TEST_F(ScanFormat, DialogRulesRefuseWhatAFormatCannotHold) {
    // Two zeros mean that no range is given, which is allowed; a range with only its end is not.
    EXPECT_EQ(CheckColumnRange(0, 0), FormatField::None);
    EXPECT_EQ(CheckColumnRange(0, 5), FormatField::FirstColumn);
    EXPECT_EQ(CheckColumnRange(10, 5), FormatField::FirstColumn);
    EXPECT_EQ(CheckColumnRange(1, 300), FormatField::LastColumn);
    EXPECT_EQ(CheckOzColumnLimit(1), FormatField::Column);
    EXPECT_THAT(host.Transcript(), HasSubstr("als 256!\nDie Eingabe muß im Bereich von 2 bis 256"));

    EXPECT_EQ(AddKindEntry(format, {.text = "Wahl"}), FormatField::Kind);
    // This entry has no kind either, but the absent selection in the list is reported first.
    EXPECT_EQ(ChangeKindEntry(format, {.text = "Wahl"}), FormatField::List);
    for (int number = 1; number <= 11; ++number) {
        const FormatEntry entry{.text = "a" + chain(number), .kind = ScanPositionKind::Textposition};
        EXPECT_EQ(AddKindEntry(format, entry), number <= 10 ? FormatField::None : FormatField::List);
    }
    // Equal texts are found regardless of case, and this is reported before the absent kind and
    // the full list.
    EXPECT_EQ(AddKindEntry(format, {.text = "A1"}), FormatField::Text);

    EXPECT_EQ(AddIgnoreEntry(format, {"x", ScanEntryOption::InColumn}), FormatField::Column);
    // The list already holds one ignored text, so 29 more fit and the next is refused. Unlike the
    // kinds, the same text may be entered repeatedly.
    for (int number = 2; number <= 31; ++number) {
        EXPECT_EQ(AddIgnoreEntry(format, {"x"}), number <= 30 ? FormatField::None : FormatField::List);
    }
    EXPECT_THAT(host.Transcript(), HasSubstr("höchstens 30 Texte"));
}

}  // namespace
