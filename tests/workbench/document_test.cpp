// The scanned document: its lines, its text file and its companion file.
#include <gmock/gmock.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "support/started_app.h"
#include "workbench/document/companion_file.h"
#include "workbench/document/line_iterator.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::HasSubstr;

// Drives a document from a scripted host: text is opened from a file in a temporary folder, lines
// are fetched, changed and put back, and the result is saved, reopened and compared. The fixture's
// helpers put marks of one code on a line and read them back, so most tests check that text, marks
// and format survive a round trip through the text file and its companion. Questions to the user
// are answered from a list set beforehand, and the number or wording of messages is checked
// afterwards. The last two tests bypass the document and hand companion bytes built by hand
// straight to the reader.
constexpr ScanMarkCode kMark = ScanMarkCode::KurztextByUser;

// Appends the raw memory of each value in turn, so the argument's type decides its width: Bytes(1)
// yields the bytes of an int, while std::uint16_t{1} yields two. Nothing is put between the
// values, which lets callers spell out a packed file layout. The fold over + needs at least one
// argument.
template <class... Values>
std::string Bytes(const Values&... values) {
    return (std::string(reinterpret_cast<const char*>(&values), sizeof(values)) + ...);
}

// One entry is the line number, a 16-bit entry type, the length of the data and the data. The 12
// is that length: three ints of four bytes for the code, the first and the last column. It must
// change together with the values behind it.
std::string MarkEntry(int line, int first, int last) {
    return Bytes(line, std::uint16_t{1}, 12, int{ValueOf(kMark)}, first, last);
}

class Document : public testing::Test, protected test::StartedApp {
protected:
    // Edits the record that GetLine hands out and stores it with PutLine, so other changes made to
    // that same record go along. The line must exist, as the pointer is not checked. A failing
    // ASSERT here leaves only this helper; the calling test runs on.
    void Mark(int line, int first, int last) {
        ScanLineRecord* record = Doc().GetLine(line);
        SetLineMarks(record->marks, first, last, kMark);
        ASSERT_TRUE(Doc().PutLine(*record));
    }
    // The range converts to bool, so the tests can ask both where the run lies and whether there
    // is one at all. As in Mark, the line must exist.
    ColumnRange Marked(int line) { return Doc().GetLine(line)->FindMarkRun(kMark, ScanMarkMask::Exact); }
    // Opens the same path with default options, so that what comes back has to come from the files
    // or from what the document keeps over closing.
    bool Reopen() { return Doc().OpenFile(m_text, {}); }

    // Has to be the path that Open writes to by default; the failed save test relies on it when it
    // compares GetPathName with it. The base class is constructed before the members, so its
    // folder is ready here.
    const fs::path m_text = folder / "lv.txt";
    const fs::path m_companion = folder / "lv.sce";
};

TEST_F(Document, ChangedLinesSurviveEvictionReloadAndRenumbering) {
    ASSERT_TRUE(Open(std::string(1000, '\n')));
    for (int line = 1; line <= 1000; ++line) {
        // The text is set on the record in place, and the next line fetches the record again
        // before storing it. That works only as long as the second GetLine still delivers the
        // changed record.
        Doc().GetLine(line)->SetText(std::to_string(line));
        Doc().PutLine(*Doc().GetLine(line));
    }
    Doc().ReloadLines();
    Mark(500, 1, 2);
    ASSERT_TRUE(Doc().DeleteLine(*Doc().GetLine(1)));
    for (int line = 999; line >= 1; --line) {
        ASSERT_EQ(Doc().GetLine(line)->Text(), std::to_string(line + 1));
    }
    EXPECT_EQ(Marked(499), (ColumnRange{1, 2}));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(Document, TheLineBehindTheLastIsBlankAndCanBeAppended) {
    for (int line = 1; line <= 2; ++line) {
        ScanLineRecord* blank = Doc().GetLine(line);
        EXPECT_EQ(blank->Text(), "");
        EXPECT_EQ(blank->pageLine, line);
        EXPECT_EQ(Doc().GetLine(line + 1), nullptr);
        // The pointer was taken before the GetLine call that finds nothing, so that call must not
        // disturb the blank record.
        blank->SetText("neu");
        ASSERT_TRUE(Doc().PutLine(*blank));
    }
    EXPECT_EQ(Text(), "neu\nneu\n");
    EXPECT_EQ(Doc().GetPageCount(), 1);
}

TEST_F(Document, LoadingSplitsAndWrapsWithoutLosingText) {
    const std::string word(150, 'w');
    // Each case gives the file's bytes, the resulting lines and the page count. A form feed ends
    // both line and page. A tab fills up to the next eighth column, so "b" lands in column 9, and
    // a bare line feed ends a line too. Two words of 150 characters exceed the 256 columns
    // together, so the second wraps and repeats the indent of four. An indent of 300 blanks is cut
    // to 200 to keep its word, while a line of blanks alone becomes an empty line instead of
    // wrapping.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"abc\fdef\r\n", "abc\ndef\n", 2},
        {"a\tb\r\nc\nd\r\ne\r\n", "a       b\nc\nd\ne\n", 1},
        {"    " + word + " " + word + "\r\n", "    " + word + "\n    " + word + "\n", 1},
        {std::string(300, ' ') + "weit\r\n", std::string(200, ' ') + "weit\n", 1},
        {std::string(300, ' ') + "\r\nb\r\n", "\nb\n", 1},
    };
    for (const auto& [bytes, text, pages] : cases) {
        ASSERT_TRUE(Open(bytes));
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(Doc().GetPageCount(), pages);
    }
}

TEST_F(Document, MarksFormerOzAndFormatComeBack) {
    ASSERT_TRUE(Open("01             Rohbau und Ausbau\r\n               Kurztext\r\n               Langtext\r\n"));
    ASSERT_TRUE(Doc().LoadFormatByName("Kavro DBD-Kalk.ansätze"_ansi));
    // No PutLine follows here; the call of Mark for the same line stores the former OZ together
    // with the marks.
    Doc().GetLine(2)->oldOz = "1.2";
    // Column 256 is the last of the line and lies far behind the text, so this checks that marks
    // are kept beyond the text's end.
    Mark(2, 16, 256);
    Mark(3, 16, 20);
    ASSERT_TRUE(Doc().Save());
    EXPECT_FALSE(Doc().IsModified());

    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Doc().Format().GetName(), "Kavro DBD-Kalk.ansätze"_ansi);
    EXPECT_TRUE(Doc().GetLine(1)->Has(ScanLineFlags::Oz));
    EXPECT_EQ(Marked(2), (ColumnRange{16, 256}));
    EXPECT_EQ(Doc().GetLine(2)->oldOz.View(), "1.2");
    // Nothing of the longer line before or of the marked line comes along into the lines behind.
    const std::array<char, kScanLineColumns>& text = Doc().GetLine(2)->text;
    EXPECT_EQ(std::string_view(text.data(), text.size()),
              VunStrAdjustLeft("               Kurztext", kScanLineColumns).Str());
    EXPECT_EQ(Marked(3), (ColumnRange{16, 20}));
    EXPECT_TRUE(Doc().GetLine(3)->oldOz.IsEmpty());

    ASSERT_TRUE(Doc().AppendFile(m_text));
    EXPECT_EQ(Marked(5), (ColumnRange{16, 256}));
    EXPECT_EQ(Doc().GetPageCount(), 2);
    EXPECT_EQ(host.Transcript(), "");

    ASSERT_TRUE(Doc().RemoveAllMarks());
    EXPECT_FALSE(Marked(2));
    EXPECT_FALSE(Doc().GetLine(1)->Has(ScanLineFlags::Oz));
}

// An empty line that the companion leaves unmarked is known to be as recognition leaves it.
TEST_F(Document, LoadsEmptyLinesAsRecognitionLeavesThem) {
    ASSERT_TRUE(Open("a\r\n\r\n\r\nb\r\n\r\n"));
    Mark(5, 1, 3);
    ASSERT_TRUE(Doc().Save());
    ASSERT_TRUE(Reopen());
    ScanFormRecord form = Doc().Format().Record();
    form.headerLines = 0;
    Doc().SetFormatRecord(&form);
    std::vector<int> known;
    for (CScanDbLvIter lines(Doc().SequentialAccess()); !lines.End(); lines.Next()) {
        const ScanLineRecord& stored = lines.Line();
        if (Doc().IsRecognizedAsStored(stored)) {
            known.push_back(stored.lineNo);
            ScanLineRecord recognized = stored;
            Doc().RecognizeLine(recognized);
            // Compares whole records byte by byte, so a line that claims to be as recognized must
            // match in each field and in the unused part of its buffers, not just in its text.
            EXPECT_EQ(std::memcmp(&recognized, &stored, sizeof stored), 0) << stored.lineNo;
        }
    }
    EXPECT_EQ(known, (std::vector<int>{2, 3}));
}

TEST_F(Document, SavingKeepsTheCharacterSetAndThePages) {
    // Three pages divided by two form feeds, with an empty line at the end of the second. The
    // umlauts are what distinguishes the OEM from the ANSI reading.
    const std::string oem = AnsiToOem("Tür\r\n\fGröße\r\n\r\n\fÄnderung\r\n"_ansi);
    for (const DocTypeCode chosen : {DocTypeCode::Auto, DocTypeCode::Oem, DocTypeCode::Ansi}) {
        ASSERT_TRUE(Doc().OpenFile(test::WriteFile(m_text, oem), {.selected = chosen}));
        EXPECT_EQ(Doc().GetPageCount(), 3);
        // Auto detects OEM, and an explicit choice of ANSI is respected even though it misreads
        // the umlauts. Saving still yields the same bytes, as text goes out in the set it was read
        // with.
        EXPECT_EQ(Doc().GetDocType().current, chosen == DocTypeCode::Ansi ? chosen : DocTypeCode::Oem);
        ASSERT_TRUE(Doc().SaveTo(folder / "neu.txt"));
        EXPECT_EQ(test::ReadFile(folder / "neu.txt"), oem);
    }
}

TEST_F(Document, AFailedSaveChangesNoFileAndStaysModified) {
    ASSERT_TRUE(Open("alt\r\n"));
    Doc().GetLine(1)->SetText("neu");
    Mark(1, 1, 3);
    // A directory under the companion's name makes writing the companion fail. The text on disk
    // must then still be the old one, so it may not be replaced before the companion can be
    // written.
    fs::create_directory(m_companion);
    EXPECT_FALSE(Doc().Save());
    EXPECT_THAT(host.Transcript(), HasSubstr("lv.sce"));
    // A text with the companion's extension is refused as a target, whatever the case of its
    // letters.
    EXPECT_FALSE(Doc().SaveTo(folder / "anders.SCE"));
    EXPECT_FALSE(fs::exists(folder / "anders.SCE"));
    EXPECT_EQ(test::ReadFile(m_text), "alt\r\n");
    EXPECT_EQ(Doc().GetPathName(), m_text);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(Document, MarksOlderThanTheirTextAreAskedAbout) {
    ASSERT_TRUE(Open("abc\r\n"));
    Mark(1, 1, 2);
    ASSERT_TRUE(Doc().Save());
    // Sets the companion one hour behind the text, so the order of the two is clear however coarse
    // the file times are, and lines up exactly one answer for the question this raises.
    const auto reopenOutdated = [&](MessageAnswer answer) {
        fs::last_write_time(m_companion, fs::last_write_time(m_text) - 1h);
        host.answers = {answer};
        return Reopen();
    };
    EXPECT_FALSE(reopenOutdated(MessageAnswer::Cancel));
    EXPECT_FALSE(Doc().HasContent());

    // The left side of && runs first, so Marked looks at the newly opened document. The plain
    // Reopen after it raises no question, which leaves two messages: one for Cancel and one for
    // Yes.
    EXPECT_TRUE(reopenOutdated(MessageAnswer::Yes) && Marked(1));
    EXPECT_TRUE(Reopen() && Marked(1));
    EXPECT_EQ(host.messages.size(), 2);

    EXPECT_TRUE(reopenOutdated(MessageAnswer::No) && !Marked(1));
    EXPECT_FALSE(fs::exists(m_companion));
}

TEST_F(Document, ClosingKeepsTheFormatAndTheLvNameAndForgetsTheRestOfTheLv) {
    ASSERT_TRUE(Open("abc\r\n"));
    // Closing and opening a text in which nothing was changed must not leave a companion behind.
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(fs::exists(m_companion));
    Doc().LoadFormatByName("E2P");
    Doc().Identification() = {.currencyCode = "EUR", .lvName = "Los 1", .lvDescription = "Rohbau"};
    Doc().SetExportFileName("given.d83");
    Doc().SetExportFilePath("chosen.d83");
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Doc().Format().GetName(), "E2P");
    EXPECT_EQ(Doc().Identification().lvName, "Los 1");
    EXPECT_EQ(Doc().Identification().lvDescription, "");
    EXPECT_EQ(Doc().Identification().currencyCode, "");
    // The chosen path is forgotten on closing, so the name set by SetExportFileName shows through
    // again.
    EXPECT_EQ(Doc().GetExportFilePath(), "given.d83");
}

TEST_F(Document, ATextWhoseFolderCannotBeWrittenClosesWithoutAComplaint) {
    const fs::path unwritable = "/proc/version";  // not even root can write beside it
    ASSERT_TRUE(Doc().OpenFile(unwritable, {}));
    ASSERT_TRUE(Doc().LoadFormatByName("E2P"));
    // Closes the document while it has a newly loaded format that cannot be stored beside the
    // text; this must pass silently.
    Doc().DeleteContents();
    EXPECT_EQ(host.Transcript(), "");
    EXPECT_FALSE(fs::exists(CompanionPath(unwritable)));
}

TEST_F(Document, AChangeByAnotherProgramIsOfferedOnce) {
    ASSERT_TRUE(Open("alt\r\n"));
    // A time one hour ahead differs from the remembered one even if both writes fall into the same
    // tick of the file clock.
    fs::last_write_time(test::WriteFile(m_text, "neu\r\n"), fs::file_time_type::clock::now() + 1h);
    Doc().CheckFileChanged();
    Doc().CheckFileChanged();
    EXPECT_EQ(Text(), "neu\n");
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(Document, ReadingAgainDropsNoUnsavedFormatUnasked) {
    ASSERT_TRUE(Open("alt\r\n"));
    Doc().Format().SetModified();
    fs::last_write_time(test::WriteFile(m_text, "neu\r\n"), fs::file_time_type::clock::now() + 1h);
    // Yes accepts reading the file again; Cancel then answers the further question about the
    // unsaved format. The old text and the modified format must both remain.
    host.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    Doc().CheckFileChanged();
    EXPECT_TRUE(Doc().Format().IsModified());
    EXPECT_EQ(Text(), "alt\n");
}

TEST_F(Document, TheClipboardIsAppendedOnANewPage) {
    ASSERT_TRUE(Open("eins\r\n"));
    // The last line has no line end and must still arrive as a line of its own.
    host.clipboard[ClipboardFormat::Text] = "zwei\r\ndrei";
    ASSERT_TRUE(Doc().OpenClipboard());
    EXPECT_EQ(Text(), "eins\nzwei\ndrei\n");
    EXPECT_EQ(Doc().GetLine(2)->page, 2);
    EXPECT_TRUE(Doc().IsModified());
}

TEST(CompanionFile, HostileEntriesStayInsideTheLine) {
    const std::string bytes = Bytes(1) + "VUN-Scanning Erweiterung\0"s + Bytes(std::uint16_t{1}, 2) + "??" +
                              Bytes(std::uint16_t{0}, 0) + MarkEntry(2, -5, 0x7FFFFFFF) + MarkEntry(1, 0, 0) +
                              Bytes(2, std::uint16_t{2}, 61) + std::string(61, '9');
    // Cuts the data after each possible byte, from nothing up to the whole, so that each field is
    // once the place where it breaks off.
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        CompanionReader reader(std::string_view(bytes).substr(0, size));
        ScanLineRecord record;
        reader.ApplyLineEntries(2, record);
        EXPECT_FALSE(reader.Format());
        // An entry cut short is not taken in part: the former OZ stays empty until its last byte
        // is there, and is then limited to 60 characters.
        EXPECT_EQ(record.oldOz.View().size(), size == bytes.size() ? 60 : 0);
        if (size == bytes.size()) {
            // The mark's bounds are brought into the line, from column 1 to 256.
            EXPECT_EQ(record.GetMarkRun(1), (ColumnRange{1, 256}));
        }
    }
}

TEST(CompanionFile, AFormatOfVersion2GetsItsKinds) {
    ScanFormRecord old;
    old.kindText[2] = "Bedarf";
    old.kindColumn[2] = 7;
    // The entry carries only the first 1796 bytes of the record and gives that as its length, so
    // whatever lies behind them in the present record has to be filled in by the reader.
    const std::string bytes = Bytes(2) + "VUN-Kavro Erweiterung\0"s + Bytes(std::uint16_t{1}, 1796) +
                              std::string(old.Bytes().substr(0, 1796)) + Bytes(std::uint16_t{0}, 0);
    // value() throws if the reader finds no format, which fails the test before the fields are
    // looked at.
    const ScanFormRecord format = CompanionReader(bytes).Format().value();
    // In the old layout the slot itself told the kind. The text in slot 2 moves to the first free
    // entry, 0, with its column and with the kind now written out, and its old slot is emptied.
    EXPECT_EQ(format.kindText[0].View(), "Bedarf");
    EXPECT_EQ(format.kindColumn[0], 7);
    EXPECT_EQ(format.kindCode[0], ScanPositionKind::BedarfOhneGB);
    EXPECT_TRUE(format.kindText[2].IsEmpty());
}

}  // namespace
