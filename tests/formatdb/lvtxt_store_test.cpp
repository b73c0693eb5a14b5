/*
 * Checks the store that holds the lines of a scanned text: what is appended, inserted, rewritten
 * or deleted must read back unchanged and on the right page. A store hands out accesses, and an
 * access works on the lines inside a transaction. The larger tests keep a plain vector of records
 * beside the store, make the same edits in both and compare the bytes at the end. The page fields
 * are taken over from the line read, since the store works them out itself. The last tests cover
 * refusals, their messages and the sharing of a store by id.
 */
#include "formatdb/lvtxt_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <tuple>

#include "formatdb/scan_db.h"
#include "platform/host/scripted_host.h"
#include "scanline/composed_line.h"
#include "scanline/line_record.h"

namespace {

// As the page of a line it asks for a new page to begin there; as its page line, for the page to
// be joined to the one before.
constexpr int kRequest = ScanLineRecord::kPageRequest;

// Just the first column is filled; the rest of the record keeps its defaults.
ScanLineRecord Line(int lineNo, char letter, int page = 0, int pageLine = 0) {
    ScanLineRecord line{.lineNo = lineNo, .page = page, .pageLine = pageLine};
    line.text[0] = letter;
    return line;
}

// A text in which every letter is a line and "|" a page break.
class Document {
public:
    explicit Document(std::string_view text) {
        int page = 0;
        for (const char c : text) {
            if (c != '|') {
                // The number after the last line makes this an append at the end. Page 0 leaves
                // the line on the page of its predecessor.
                access.Append(Line(store.LineCount() + 1, c, page));
            }
            page = c == '|' ? kRequest : 0;
        }
    }

    // Turns the stored lines back into the constructor's notation and checks their page fields on
    // the way, so comparing the strings covers the order of the lines and the breaks.
    std::string Text() {
        std::string text;
        ScanLineRecord line;
        int pages = 0;
        int linesLeft = 0;
        for (bool read = access.ReadFirst(line); read; read = access.ReadNext(line)) {
            // The page before is used up, so this line opens the next one and tells how many lines
            // it has.
            if (linesLeft == 0) {
                text += pages++ > 0 ? "|" : "";
                linesLeft = line.pageLines;
            }
            EXPECT_EQ(line.page, pages);
            EXPECT_EQ(line.pageLine, line.pageLines - --linesLeft);
            text += line.text[0];
        }
        EXPECT_EQ(store.PageCount(), pages);
        return text;
    }

    // Each member needs the one above it. They are destroyed in reverse, so the transaction goes
    // before the store.
    ScanDbLvtxtStore store;
    ScanDbLvtxtAccess& access = *store.Create();
    LvtxtTransaction transaction{access, LvtxtMode::Read};
};

TEST(LvtxtStore, KeepsThePagesThroughEdits) {
    constexpr auto kAppend = &ScanDbLvtxtAccess::Append;
    constexpr auto kRewrite = &ScanDbLvtxtAccess::Rewrite;
    constexpr auto kDelete = &ScanDbLvtxtAccess::Delete;
    const struct {
        const char* before;
        bool (ScanDbLvtxtAccess::*operation)(const ScanLineRecord&);
        ScanLineRecord line;
        const char* after;
    } kCases[] = {
        {"", kAppend, Line(1, 'x', kRequest), "x"},
        {"ab|cd", kAppend, Line(5, 'x'), "ab|cdx"},
        {"ab|cd", kAppend, Line(5, 'x', kRequest), "ab|cd|x"},
        {"ab|cd", kAppend, Line(2, 'x', 1), "axb|cd"},
        {"ab|cd", kAppend, Line(2, 'x', kRequest), "a|xb|cd"},
        {"ab|cd", kAppend, Line(3, 'x', kRequest), "ab|xcd"},
        {"ab|cd", kAppend, Line(3, 'x', 2), "ab|xcd"},
        {"ab|cd", kAppend, Line(3, 'x', 1), "abx|cd"},
        {"ab|cd", kAppend, Line(1, 'x'), "xab|cd"},
        {"ab|cd", kRewrite, Line(2, 'x', kRequest), "a|x|cd"},
        {"ab|cd", kRewrite, Line(3, 'x', kRequest), "ab|xd"},
        {"ab|cd", kRewrite, Line(3, 'x', 2, kRequest), "abxd"},
        {"ab|cd", kRewrite, Line(4, 'x', 2, kRequest), "ab|cx"},
        {"ab|cd", kRewrite, Line(1, 'x', 1, kRequest), "xb|cd"},
        {"ab|cd", kDelete, Line(3, 'x'), "ab|d"},
        {"ab|cd", kDelete, Line(3, 'x', 2, kRequest), "abd"},
        {"a|b|c", kDelete, Line(2, 'x'), "a|c"},
        {"a|b|c", kDelete, Line(1, 'x', 1, kRequest), "b|c"},
        {"a|b|c", kDelete, Line(3, 'x'), "a|b"},
        {"a", kDelete, Line(1, 'x'), ""},
    };
    for (const auto& [before, operation, line, after] : kCases) {
        Document document(before);
        EXPECT_TRUE((document.access.*operation)(line)) << after;
        EXPECT_EQ(document.Text(), after);
    }
}

TEST(LvtxtStore, KeepsEveryByteThroughRandomEdits) {
    // A fixed seed, so a failure comes back at the same step.
    std::mt19937 random(1);
    Document document("");
    std::vector<std::unique_ptr<ScanLineRecord>> expected;
    for (int step = 0; step < 9000; ++step) {
        auto line = std::make_unique<ScanLineRecord>();
        // Most lines differ from an empty record in at most seven bytes, while every fiftieth is
        // almost all noise; so both sparse and dense records are stored.
        for (int bytes = step % 50 == 0 ? 5000 : step % 8; bytes > 0; --bytes) {
            // The bytes can fall on any field, so the line number has to be set after this loop.
            reinterpret_cast<char*>(line.get())[random() % sizeof *line] = static_cast<char>(random());
        }
        // May be one past the last line, which can only be appended.
        const std::size_t index = random() % (expected.size() + 1);
        line->lineNo = static_cast<int>(index) + 1;
        if (step % 5 == 0) {
            // Its only bit goes with the first rewrite, and the field with it.
            line->cacheState = ScanLineRecord::kStoredRecognized;
        }
        // Of eight steps, six insert, one rewrites and one deletes, so the text keeps growing. An
        // index past the end appends whatever the step.
        if (index == expected.size() || step % 4 > 0) {
            ASSERT_TRUE(document.access.Append(*line));
            expected.insert(expected.begin() + index, std::move(line));
        } else if (step % 8 == 0) {
            ASSERT_TRUE(document.access.Rewrite(*line));
            // A line written again loses its writer's word that it is stored as recognised.
            line->cacheState &= ~ScanLineRecord::kStoredRecognized;
            expected[index] = std::move(line);
        } else {
            ASSERT_TRUE(document.access.Delete(*line));
            expected.erase(expected.begin() + index);
        }
    }
    ASSERT_EQ(document.store.LineCount(), static_cast<int>(expected.size()));
    ScanLineRecord read;
    int lineNo = 0;
    for (const auto& line : expected) {
        // A value that Read cannot leave by chance, as even a line without marks gives 0.
        int markedColumns = -1;
        ASSERT_TRUE(document.access.Read(++lineNo, read, &markedColumns));
        // Later inserts and deletes have moved the line, so its number and page fields come from
        // the store's present state. All other bytes must be those written.
        line->lineNo = lineNo;
        line->page = read.page;
        line->pageLine = read.pageLine;
        line->pageLines = read.pageLines;
        ASSERT_EQ(std::memcmp(&read, line.get(), sizeof read), 0) << lineNo;
        // The head alone reads the same as the whole line, whatever the runs, the text and the fields before it.
        ScanLineHead head;
        ASSERT_TRUE(document.access.ReadHead(lineNo, head));
        EXPECT_EQ(std::tie(head.lineNo, head.page, head.pageLine, head.pageLines, head.cacheState, head.lineFlags),
                  std::tie(read.lineNo, read.page, read.pageLine, read.pageLines, read.cacheState, read.lineFlags))
            << lineNo;
        // Compared as bits, because random bytes may form a NaN, which is not equal to itself.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(head.quantity), std::bit_cast<std::uint64_t>(read.quantity.Get()))
            << lineNo;
        // GetMark counts columns from 1, so this is the first column.
        EXPECT_EQ(head.firstMark, read.GetMark(1)) << lineNo;
        const auto lastMark = std::find_if(line->marks.rbegin(), line->marks.rend(),
                                           [](ScanMarkCode mark) { return mark != ScanMarkCode::None; });
        // The count runs up to the last marked column: with the last mark at index 9 it is 10, and
        // without marks 0.
        ASSERT_EQ(markedColumns, line->marks.rend() - lastMark) << lineNo;

        // The marks as runs, and other marks written over them, leave the text and the fields as they are.
        ScanLineHead marksHead;
        LineMarkRuns runs;
        ASSERT_TRUE(document.access.ReadMarks(lineNo, marksHead, runs));
        EXPECT_EQ(std::tie(marksHead.cacheState, marksHead.lineFlags, marksHead.firstMark),
                  std::tie(head.cacheState, head.lineFlags, head.firstMark))
            << lineNo;
        ScanLineMarks marks{};
        runs.Fill(marks);
        ASSERT_EQ(marks, line->marks) << lineNo;
        // The same marks again: only cacheState may change.
        ASSERT_TRUE(document.access.RewriteMarks(lineNo, runs));
        line->cacheState &= ~ScanLineRecord::kStoredRecognized;
        ASSERT_TRUE(document.access.Read(lineNo, read));
        ASSERT_EQ(std::memcmp(&read, line.get(), sizeof read), 0) << lineNo;
        // Emptied before new runs are added, which start again at the first column.
        runs.Clear();
        // Each round ends the loop with a chance of one in six, so many lines keep an unmarked
        // rest. The runs go from left to right without overlapping.
        for (int index = 0; index < kScanLineColumns && random() % 6 > 0;) {
            constexpr ScanMarkCode kCodes[] = {ScanMarkCode::None, ScanMarkCode::PosText,
                                               ScanMarkCode::KurztextGenerated};
            const int count = std::min(1 + static_cast<int>(random() % 90), kScanLineColumns - index);
            // Three runs in four take a usual code, so neighbours often share one; the others take
            // a random value, which may be no named code.
            runs.Add(index, count,
                     random() % 4 > 0 ? kCodes[random() % std::size(kCodes)] : static_cast<ScanMarkCode>(random()));
            index += count;
        }
        ASSERT_TRUE(document.access.RewriteMarks(lineNo, runs));
        // Columns without a run count as unmarked, so the old marks must go first.
        line->marks = {};
        runs.Fill(line->marks);
        ASSERT_TRUE(document.access.Read(lineNo, read));
        ASSERT_EQ(std::memcmp(&read, line.get(), sizeof read), 0) << lineNo;
    }
    ScanLineHead head;
    // The loop left lineNo at the last line, so this number is one past the end.
    EXPECT_FALSE(document.access.ReadHead(lineNo + 1, head));
}

// Rewrites that make most lines longer, and deletes, leave holes among the lines that stay; the store moves those
// lines when the holes are many, and every line must read back as it was written.
TEST(LvtxtStore, KeepsEveryByteWhileItMovesLinesOutOfHoles) {
    constexpr int kLines = 30000;
    // Text, marks and object all depend on the number, so a line that lands in another's place, or
    // is moved by some bytes, does not compare equal.
    const auto lineOf = [](int number, int length) {
        ScanLineRecord line;
        for (int column = 0; column < length; ++column) {
            line.text[column] = static_cast<char>('a' + (number + column) % 26);
        }
        line.textLength = length;
        FillLineMarks(line.marks, 0, length, static_cast<ScanMarkCode>(0x1000 + number % 7));
        line.lvObject = static_cast<std::uint32_t>(number);
        return line;
    };
    Document document("");
    std::vector<ScanLineRecord> expected;
    for (int number = 0; number < kLines; ++number) {
        // Lengths of 10 to 39 here and 60 to 109 below, so every line rewritten in the first pass
        // outgrows its room.
        expected.push_back(lineOf(number, 10 + number % 30));
        expected.back().lineNo = number + 1;
        ASSERT_TRUE(document.access.Append(expected.back()));
    }
    // Three lines of four become longer, in two passes the other way round, then every fifth line goes.
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 0; index < kLines; ++index) {
            const int at = pass == 0 ? index : kLines - 1 - index;
            if (at % 4 != 0) {
                // Adding the pass changes the contents in the second round, though not the length;
                // a rewrite that did nothing would be noticed.
                expected[at] = lineOf(at + pass, 60 + at % 50);
                expected[at].lineNo = at + 1;
                ASSERT_TRUE(document.access.Rewrite(expected[at]));
            }
        }
    }
    // From the end backwards, so the numbers of the lines still to be deleted do not shift.
    for (int at = kLines - 1; at >= 0; at -= 5) {
        ASSERT_TRUE(document.access.Delete(expected[at]));
    }
    // The records still carry their numbers from before the deletes, so this drops the same 6000
    // lines, those whose number is a multiple of 5.
    std::erase_if(expected, [](const ScanLineRecord& line) { return (kLines - line.lineNo) % 5 == 0; });
    ScanLineRecord read;
    for (int lineNo = 1; lineNo <= static_cast<int>(expected.size()); ++lineNo) {
        ScanLineRecord& line = expected[lineNo - 1];
        ASSERT_TRUE(document.access.Read(lineNo, read));
        line.lineNo = lineNo;
        line.page = read.page;
        line.pageLine = read.pageLine;
        line.pageLines = read.pageLines;
        ASSERT_EQ(std::memcmp(&read, &line, sizeof read), 0) << lineNo;
    }
}

// A composed line reads back as the record that a writer would have marked column by column: pieces put from left to
// right over what stood there, gaps left unmarked, neighbouring pieces of one code, a whole line of one code.
TEST(LvtxtStore, ReadsComposedLinesAsTheRecordsTheyStandFor) {
    // Puts one piece into both forms: the plain record is marked column by column, the composed
    // line only through its runs.
    const auto put = [](ComposedLine& composed, ScanLineRecord& record, int index, int count, ScanMarkCode code) {
        // The piece starts inside the text so far. All from there on is blanked and unmarked, not
        // just the columns the piece covers, and CutAt does the same to the runs.
        if (record.textLength > index) {
            std::fill(record.text.begin() + index, record.text.begin() + record.textLength, ' ');
            // SetLineMarks takes the first and last column, counted from 1, whereas FillLineMarks
            // takes an index from 0 and a count.
            SetLineMarks(record.marks, index + 1, record.textLength, ScanMarkCode::None);
            composed.runs.CutAt(index);
        }
        for (int column = index; column < index + count; ++column) {
            record.text[column] = static_cast<char>('a' + column % 26);
        }
        FillLineMarks(record.marks, index, count, code);
        composed.runs.Add(index, count, code);
        record.textLength = index + count;
        // Put back after the copy, so the composed record never receives the marks made column by
        // column. Otherwise the comparison could pass without the runs.
        const ScanLineMarks marks = composed.record.marks;
        composed.record = record;
        composed.record.marks = marks;
    };
    constexpr ScanMarkCode kCodes[] = {ScanMarkCode::None, ScanMarkCode::Kurztext, ScanMarkCode::Kopf};
    std::mt19937 random(3);
    Document document("");
    std::vector<ScanLineRecord> expected;
    for (int number = 0; number < 3000; ++number) {
        ComposedLine composed{};
        ScanLineRecord record;
        // The first lines are the cases that matter most; random pieces follow.
        if (number == 1) {
            // One run over the full width, with no unmarked rest.
            put(composed, record, 0, kScanLineColumns, ScanMarkCode::Kurztext);
        } else if (number == 2) {
            // The first two pieces touch at index 100 and share a code. The third leaves a gap
            // from 101 to 149 and reaches the end of the line, but carries no mark.
            put(composed, record, 20, 80, ScanMarkCode::Kurztext);
            put(composed, record, 100, 1, ScanMarkCode::Kurztext);
            put(composed, record, 150, 106, ScanMarkCode::None);
        } else if (number == 3) {
            put(composed, record, 0, 30, ScanMarkCode::Kopf);
            // Marks all columns, also those behind the 30 characters of text, so the record is
            // filled over its whole width too.
            composed.runs.MarkWhole(ScanMarkCode::Kopf);
            FillLineMarks(record.marks, 0, kScanLineColumns, ScanMarkCode::Kopf);
        } else {
            for (int piece = number == 0 ? 0 : static_cast<int>(random() % 6); piece > 0; --piece) {
                const int index = static_cast<int>(random() % kScanLineColumns);
                const int count = 1 + static_cast<int>(random() % std::min(kScanLineColumns - index, 40));
                put(composed, record, index, count, kCodes[random() % std::size(kCodes)]);
            }
        }
        composed.record.lineNo = number + 1;
        composed.record.lvObject = static_cast<std::uint32_t>(number % 3);
        ASSERT_TRUE(document.access.AppendComposed(composed));
        expected.push_back(composed.WithMarks());
        // Checks the runs against the marks made column by column before the store is read, so a
        // failure below is the store's.
        ASSERT_EQ(std::memcmp(&expected.back().marks, &record.marks, sizeof record.marks), 0) << number;
    }
    ScanLineRecord read;
    for (ScanLineRecord& line : expected) {
        ASSERT_TRUE(document.access.Read(line.lineNo, read));
        line.page = read.page;
        line.pageLine = read.pageLine;
        line.pageLines = read.pageLines;
        ASSERT_EQ(std::memcmp(&read, &line, sizeof read), 0) << line.lineNo;
    }
}

TEST(LvtxtStore, RefusesMissingLinesSilentlyExceptForARewrite) {
    ScriptedHost host;
    Document document("ab");
    ASSERT_TRUE(document.access.Append(Line(4, 'd')));
    ScanLineRecord line;
    ScanLineHead head;
    LineMarkRuns runs;
    for (const int lineNo : {-1, 0, 3, 5}) {
        EXPECT_FALSE(document.access.Read(lineNo, line));
        EXPECT_FALSE(document.access.ReadMarks(lineNo, head, runs));
        EXPECT_FALSE(document.access.Delete(Line(lineNo, 'x')));
    }
    EXPECT_FALSE(document.access.Append(Line(0, 'x')));
    // The rewrites are the only refusals that report, so the transcript holds exactly these two
    // messages.
    EXPECT_FALSE(document.access.Rewrite(Line(5, 'x')));
    EXPECT_FALSE(document.access.RewriteMarks(3, runs));
    EXPECT_EQ(host.Transcript(),
              "Datenbank-Fehler:\nDatensatz kann nicht aktualisiert werden!\n"
              "Datenbank-Fehler:\nDatensatz kann nicht aktualisiert werden!");
    EXPECT_EQ(host.messages.at(0).caption, "VUN-Kavro Datenbank - Fehler");
}

TEST(LvtxtStore, ReportsMisuse) {
    ScriptedHost host;
    // Takes a bool so that a null access counts as a refusal too. The messages are cleared each
    // time, so the words found belong to this call.
    const auto expectRefusal = [&](bool succeeded, std::string_view words) {
        EXPECT_FALSE(succeeded) << words;
        EXPECT_NE(host.Transcript().find(words), std::string::npos) << host.Transcript();
        host.messages.clear();
    };
    ScanDbLvtxtStore store;
    expectRefusal(store.Open(), "angelegt beim Eröffnen");
    // A braced list is evaluated from left to right, so Create runs before the two Opens. These
    // three accesses are also the most the store allows.
    ScanDbLvtxtAccess* accesses[] = {store.Create(), store.Open(), store.Open()};
    auto& [writer, reader, spare] = accesses;
    expectRefusal(store.Create(), "bereits angelegt");
    expectRefusal(store.Open(), "nicht mehr als 3 Zugriffe");

    ASSERT_TRUE(writer->Begin(LvtxtMode::Append));
    EXPECT_TRUE(writer->Append(Line(1, 'a')));
    expectRefusal(writer->Rewrite(Line(1, 'b')), "Zugriff 3 ist nicht");
    expectRefusal(writer->Begin(LvtxtMode::Read), "bereits eine Transaktion");
    // A transaction has to be ended in the mode in which it was begun.
    expectRefusal(writer->End(LvtxtMode::Read), "Falscher Transaktions-Modus");
    // A second access may not begin to write beside the one that appends, but it may read, as the
    // next line shows.
    expectRefusal(reader->Begin(LvtxtMode::Rewrite), "Konflikt");
    EXPECT_TRUE(reader->Begin(LvtxtMode::Read));

    EXPECT_TRUE(writer->Close());
    expectRefusal(writer->Begin(LvtxtMode::Read), "nicht eröffnet");
    // Closing the writer also ended its transaction, so another may write now, even beside the
    // reader.
    EXPECT_TRUE(spare->Begin(LvtxtMode::Rewrite));
    expectRefusal(store.Remove(), "noch geöffnet beim Löschen");
    // The order matters: both accesses must be closed before Remove, and only then can the store
    // be created again, which starts empty.
    EXPECT_TRUE(reader->Close() && spare->Close() && store.Remove() && store.Create());
    EXPECT_EQ(store.LineCount(), 0);
}

TEST(LvtxtStore, IsSharedByIdUntilTheLastRelease) {
    ScriptedHost host;
    ScanDbLvtxtStore* first = nullptr;
    ScanDbLvtxtStore* second = nullptr;
    ScanDbLvtxtAccess* writer = nullptr;
    ScanDbLvtxtAccess* reader = nullptr;
    ScanLineRecord line = Line(1, 'a');
    // Both pointers get the store of id 7, so a line written through the first is read through the
    // second.
    ASSERT_TRUE(ScanDbLvtxtInit(first, 7, ScanDbInit::Acquire) && ScanDbLvtxtInit(second, 7, ScanDbInit::Acquire));
    ASSERT_TRUE(ScanDbLvtxtFile(writer, first, ScanDbFile::Create) &&
                ScanDbLvtxtFile(reader, second, ScanDbFile::Open));
    ASSERT_TRUE(ScanDbLvtxtTract(writer, ScanDbTract::Begin, LvtxtMode::ReadAppend));
    ASSERT_TRUE(ScanDbLvtxtRec(writer, ScanDbOp::Add, ScanDbMode::Key, line));
    // The second user still holds the store, so this release leaves it and its open accesses
    // usable.
    EXPECT_TRUE(ScanDbLvtxtInit(first, 7, ScanDbInit::Release));

    line = {};
    ASSERT_TRUE(ScanDbLvtxtTract(reader, ScanDbTract::Begin, LvtxtMode::Read));
    EXPECT_TRUE(ScanDbLvtxtRec(reader, ScanDbOp::Read, ScanDbMode::Next, line));
    EXPECT_EQ(line.text[0], 'a');

    // The last release succeeds although both accesses are still open, and reports that. One more
    // release fails without a message.
    EXPECT_TRUE(ScanDbLvtxtInit(second, 7, ScanDbInit::Release));
    EXPECT_FALSE(ScanDbLvtxtInit(second, 7, ScanDbInit::Release));
    EXPECT_EQ(host.Transcript(), "Datenbank-Fehler:\nDB noch geöffnet bei der Deinitialisierung!");
}

}  // namespace
