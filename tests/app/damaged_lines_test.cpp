// Damaged files of the line formats on the built program: each is read with its damage named, or refused with the
// place of the fault, and never taken as it stands without a word. A unit that they leave blank stays blank.
#include <gmock/gmock.h>

#include "base/strings.h"

#include "support/files.h"
#include "support/folders.h"
#include "support/lb_records.h"
#include "support/process.h"

namespace {

using test::LbRecord;

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// The last line gets its end as well: "a" and "b" become "a\r\nb\r\n". Cases that need a file with
// an open last line cut it off the result themselves.
std::string Joined(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + std::string(end);
    }
    return text;
}

// Takes out the first match together with its two characters of line end, so that no blank line
// stays behind. A text without the line comes back unchanged.
std::string Without(std::string text, std::string_view line) {
    const std::size_t at = text.find(std::string(line) + "\r\n");
    return at == std::string::npos ? text : text.erase(at, line.size() + 2);
}

// Changes the first match alone, which is why some cases search for a longer piece than they
// change. Without a match the text comes back as it was.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// ---- partner CSV ----

constexpr std::string_view kOffer =
    "000;VUN;1.0\r\n"
    "K00;84;M;;;;;;1122PPPP;\r\n"
    "K06;EP;Lohn;Material;;\r\n"
    "E00;01;;01\r\n"
    "E12;Rohbau\r\n"
    "P01;01010010;;;;;12500;;m3;;01.0010\r\n"
    "P10;01010010;;56250;4500;1000;3500\r\n"
    "P25;Aushub\r\n"
    "P01;01010020;;;;;300;;m;;01.0020\r\n"
    "P10;01010020;;3000;1000;500;500\r\n"
    "P25;Rohr\r\n"
    "E99\r\n"
    "999;;59250\r\n";

// ---- LB StB-By: records of 105 characters with their running numbers ----

// Without as many records at its end as `cut` says.
std::vector<std::string> LbCatalogue(std::size_t cut = 0) {
    std::vector<std::string> records{LbRecord(0, "         010599", "Katalog"), LbRecord(1, "000", "Vorbemerkung")};
    // The blanks at the start of a key stand for the digits of the key above it: "   45" below
    // "123" is the key 12345, as the case with the repeated key shows.
    for (const auto& [key, text] : {std::pair{"123", "Wand"}, {"   45", "Putz"}, {"   67", "Farbe"}}) {
        records.push_back(LbRecord(static_cast<int>(records.size()), key, text));
    }
    // The end record carries a running number like the others, here 5.
    records.push_back(LbRecord(static_cast<int>(records.size()), "99999999999"));
    // Cuts from the end: 1 takes the end record, 2 also the record "   67". More than the six
    // records there are would wrap around below zero.
    records.resize(records.size() - cut);
    return records;
}

// ---- SIA 451 ----

std::string SiaRecord(std::string_view oz, char kind, std::string_view rest) {
    std::string line = "G001   " + std::string(oz);
    // The kind of the record has to land in column 42, whatever the length of the OZ; the rest
    // follows from column 43.
    line.resize(41, ' ');
    return line + kind + std::string(rest);
}

std::string SiaText(std::string_view oz, char kind, std::string_view text) {
    // Fifty blanks fill the fields before the text, which so begins in column 93.
    return SiaRecord(oz, kind, std::string(50, ' ') + std::string(text));
}

// The end record counts the lines before it.
std::string SiaFile(std::vector<std::string> lines, int count = -1) {
    lines.insert(lines.begin(), "A      451-92                            1 BC");
    // By default the true number, taken after the head was added and before the end record is: the
    // three records of one position give 4. A count of 0 or more is written as given, even when it
    // is wrong.
    const std::string counted = std::to_string(count < 0 ? lines.size() : count);
    // The count is filled with zeros to 13 digits, 4 becoming 0000000000004. The case that removes
    // this record searches for exactly that form.
    lines.push_back('Z' + std::string(44, ' ') + std::string(13 - counted.size(), '0') + counted);
    return Joined(lines);
}

std::vector<std::string> SiaPosition(std::string_view oz, std::string_view text) {
    return {SiaText(oz, '2', text), SiaRecord(oz, '5', std::string(16, ' ') + "St"),
            SiaRecord(oz, '6', " A+0000000002000   +000000001000")};
}

// ---- ÖNORM B ----

std::string OnormLine(std::string_view text) {
    std::string line(text);
    // Brings a record to the full width of 88 columns. Cases that test a short record shorten it
    // after this step.
    line.resize(88, ' ');
    return line;
}

std::vector<std::string> OnormLines(const std::vector<std::string>& texts, int count = -1) {
    std::vector<std::string> lines{
        OnormLine("            0  001                                                            1F"),
        OnormLine("            3  001 Projekt                                    LV"), "",
        OnormLine("    01      F      Titel"),
        OnormLine("    0100005 N      Normal                                             300m")};
    for (const std::string& text : texts) {
        lines.push_back(OnormLine(text));
    }
    // The closing record of the position holds its amounts. Being the last line of the file, it is
    // the one that the cases with a cut end shorten.
    lines.push_back(OnormLine("    0100005 SJ     000000000000000000000000000000000000           0           0"));
    // Unlike the count in SiaFile, this one includes the line that carries it: with three texts
    // the file has 9 lines and Z says 9.
    const std::string counted = std::to_string(count < 0 ? lines.size() : count);
    // The number stands right-aligned in twelve columns after the Z. Replacing the placeholder
    // moves no other line.
    lines[2] = OnormLine("            Z      " + std::string(12 - counted.size(), ' ') + counted);
    return lines;
}

// Three lines with the numbers 001 to 003. The cases repeat them, pass them in reverse or damage
// the second, and then look in the export for their order and for a text that ends after the
// third.
const std::vector<std::string> kOnormText{"    0100005 O  001 Erste Zeile", "    0100005 O  002 Zweite Zeile",
                                          "    0100005 O  003 Dritte Zeile"};

// One damaged file and what the program has to make of it. Status 0 means that it was read and
// exported, 3 that it was refused.
struct Damage {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    std::string name;
    std::string file;
    // The whole content as it goes to the disk. A string with its own length can also hold the
    // zero bytes that some cases put in.
    std::string bytes;
    int status;
    // In a "W: " line with status 0, in the output with status 3 (a target that takes no OZ twice refuses a repeated
    // one); nothing for a file read whole.
    std::string message;
    std::string kept = {};  // what the DA XML must hold
};

// GoogleTest finds this by the type of its argument and prints the name for a failed case, instead
// of a dump of the object's bytes.
void PrintTo(const Damage& damage, std::ostream* stream) {
    *stream << damage.name;
}

// Each case gets a fixture of its own and with it a fresh folder, so no output of an earlier case
// can be taken for its own.
class DamagedLines : public testing::TestWithParam<Damage> {
protected:
    test::ProcessResult Convert(const fs::path& input) const {
        // The target is DA XML for all cases, so that `kept` can be searched for as plain text
        // with its tags.
        return test::RunKavro({"-b", "-i", input, "-o", m_output, "-O", "GAEBDAXML"});
    }

    test::TempDir m_folder;
    // Initialized from m_folder and therefore declared after it.
    fs::path m_output = m_folder / "out.x83";
};

TEST_P(DamagedLines, NamesTheDamageOrRefusesTheFile) {
    const Damage& damage = GetParam();
    const test::ProcessResult result = Convert(test::WriteFile(m_folder / damage.file, damage.bytes));
    EXPECT_EQ(result.status, damage.status);
    if (damage.message.empty()) {
        // For a file that is whole: the program must not find a fault where there is none, as with
        // the ends of nested groups.
        EXPECT_THAT(result.output, Not(HasSubstr("Fehler"))) << result.output;
    } else if (damage.status == 0) {
        // The message has to stand in the warning line itself. Two separate searches would also
        // accept a warning about something else next to the text in another line.
        EXPECT_TRUE(std::ranges::any_of(Split(result.output, '\n'), [&](std::string_view line) {
            return line.starts_with("W: ") && line.find(damage.message) != line.npos;
        })) << result.output;
    } else {
        // Here the two are searched for independently, because the reason for a refusal may stand
        // in a line of its own: for the DATANORM head alone the expected message is itself a "W: "
        // line, beside the "E: " that ends the run.
        EXPECT_THAT(result.output, AllOf(HasSubstr("E: "), HasSubstr(damage.message)));
    }
    if (!damage.kept.empty()) {
        // Shows that the content around the damage survived, or that a repeated record did not
        // count twice.
        EXPECT_THAT(test::ReadFile(m_output), HasSubstr(damage.kept));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedLines,
    testing::Values(
        Damage{"CsvWithoutItsEnd", "a.qvo", Without(std::string(kOffer), "999;;59250"), 0,
               "Nach 12 Zeilen fehlt der Schlusssatz 999. Zuletzt gelesen: Position \"01.0020\"."},
        Damage{"CsvCutInsideARecord", "a.qvo", std::string(kOffer.substr(0, kOffer.find("P10;01010020") + 18)), 3,
               "Sie bricht in ihrer Zeile 10 ab, ohne Zeilenende und ohne den Schlusssatz 999."},
        Damage{"CsvWithARepeatedPosition", "a.qvo",
               Replaced(std::string(kOffer), "P01;01010020", "P01;01010010;;;;;100;;m3;;01.0010\r\nP01;01010020"), 0,
               "Fehler in der Zeile 9. Die Position \"01010010\" kommt mehrfach vor."},
        Damage{"CsvWithARepeatedLine", "a.qvo", Replaced(std::string(kOffer), "P25;Rohr\r\n", "P25;Rohr\r\nP25;Rohr\r\n"),
               0, "Fehler in der Zeile 12. Sie wiederholt die Zeile vor ihr und wird übergangen."},
        // The ends of nested groups are alike and no repeat.
        Damage{"CsvWithNestedGroups", "a.qvo",
               Replaced(Replaced(std::string(kOffer), "E12;Rohbau\r\n", "E12;Rohbau\r\nE00;0101;;01.01\r\nE12;Erde\r\n"),
                        "E99\r\n", "E99\r\nE99\r\n"),
               0, ""},
        Damage{"CsvWithAWrongTotal", "a.qvo", Replaced(std::string(kOffer), "999;;59250", "999;;69250"), 0,
               "Der Schlusssatz 999 nennt die Summe 692,50, die Positionen ergeben zusammen 592,50."},
        Damage{"CsvWithAQuantityOfFortyNines", "a.qvo",
               Replaced(std::string(kOffer), ";;;;;300;", ";;;;;" + std::string(40, '9') + ";"), 0,
               "Fehler in der Zeile 9. Ungültige Zeichen in \"" + std::string(40, '9') + "\" (Zahl)."},
        Damage{"CsvWithAnOverflowingQuantity", "a.qvo", Replaced(std::string(kOffer), ";;;;;300;", ";;;;;1e400;"), 0,
               "Fehler in der Zeile 9. Ungültige Zeichen in \"1e400\" (Zahl)."},
        Damage{"CsvWithADateThatIsNone", "a.qvo",
               Replaced(std::string(kOffer), "K06;", "K01;Halle;31022024\r\nK06;"), 0,
               "Fehler in der Zeile 3. Ungültige Zeichen in \"31022024\" (Datum)."},
        Damage{"CatalogueWithoutItsEnd", "lb.txt", Joined(LbCatalogue(1)), 0,
               "Die Datei endet ohne den Schlusssatz 99999999999 nach Zeile 5, zuletzt mit dem Schlüssel 67."},
        Damage{"CatalogueCutInsideARecord", "lb.txt", Joined(LbCatalogue(2)) + LbCatalogue()[4].substr(0, 60), 3,
               "Der Satz in Zeile 5 ist abgeschnitten: Er hat 60 statt 105 Zeichen."},
        Damage{"CatalogueOutOfOrder", "lb.txt",
               [] {
                   std::vector<std::string> records = LbCatalogue();
                   std::swap(records[3], records[4]);
                   return Joined(records);
               }(),
               0, "Der Satz in Zeile 4 hat die laufende Nummer \"00004\", erwartet war 00003."},
        Damage{"CatalogueKeyRepeated", "lb.txt",
               [] {
                   std::vector<std::string> records = LbCatalogue();
                   // The running number 4 is the right one for this place, which leaves the key as
                   // the sole fault: like the record before it, it completes to 12345. This is
                   // refused, not skipped.
                   records[4] = LbRecord(4, "   45", "Putz");
                   return Joined(records);
               }(),
               3, "Der Schlüssel 12345 kommt mehrfach vor"},
        Damage{"CatalogueTextWithNulBytes", "lb.txt",
               [] {
                   std::vector<std::string> records = LbCatalogue();
                   // Index 20 is the "r" of "Farbe", whose text begins at index 18. The record
                   // keeps its length of 105, and the blank read for the zero byte gives "Fa be".
                   records[4][20] = '\0';
                   return Joined(records);
               }(),
               0, "Der Satz in Zeile 5 enthält Steuerzeichen; sie werden als Leerzeichen gelesen.", "Fa be"},
        Damage{"SiaRecordsRepeated", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   // A copy, because a vector must not be given a range of its own elements to
                   // insert.
                   const std::vector<std::string> again = lines;
                   lines.insert(lines.end(), again.begin(), again.end());
                   return SiaFile(lines);
               }(),
               0, "Fehler in der Zeile 5. Sie wiederholt eine frühere Zeile der Position \"001.000001\"",
               "<Qty>2.000</Qty>"},
        Damage{"SiaPositionRepeated", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   for (const char* oz : {"000002", "000001"}) {
                       const std::vector<std::string> more = SiaPosition(oz, "Decke");
                       lines.insert(lines.end(), more.begin(), more.end());
                   }
                   return SiaFile(lines);
               }(),
               3, "Fehler in der Zeile 8. Die Position \"001.000001\" kommt mehrfach vor."},
        Damage{"SiaRecordOfAnUnknownKind", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   lines.insert(lines.begin() + 1, SiaText("000001", '7', "Zusatz"));
                   return SiaFile(lines);
               }(),
               0, "Fehler in der Zeile 3. Die Satzart \"7\" ist unbekannt; die Zeile wird übergangen."},
        Damage{"SiaLineOfAnUnknownType", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   // Changes the first character of the unit record, and so the type of the whole
                   // line, where the case before changes the kind within a G line.
                   lines[1].front() = 'X';
                   return SiaFile(lines);
               }(),
               0, "Fehler in der Zeile 3. Die Satzart \"X\" ist unbekannt; die Zeile wird übergangen."},
        Damage{"SiaQuantityRecordRepeated", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   lines.push_back(lines.back());
                   return SiaFile(lines);
               }(),
               0, "Fehler in der Zeile 5. Sie wiederholt eine frühere Zeile der Position \"001.000001\"",
               "<Qty>2.000</Qty>"},
        Damage{"SiaRecordsBackwards", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   std::ranges::reverse(lines);
                   return SiaFile(lines);
               }(),
               0, "Fehler in der Zeile 2. Die Sätze der Position \"001.000001\" stehen nicht in ihrer Folge.",
               "<Qty>2.000</Qty>"},
        Damage{"SiaWithoutItsEnd", "a.01s",
               Replaced(SiaFile(SiaPosition("000001", "Wand")), "Z" + std::string(44, ' ') + "0000000000004\r\n", ""),
               0, "Nach 4 Zeilen fehlt der Schlusssatz Z. Zuletzt gelesen: Position \"001.000001\".",
               "<Qty>2.000</Qty>"},
        Damage{"SiaCutInsideItsLastRecord", "a.01s",
               [] {
                   // Without the end record, and the last line cut within its quantity.
                   const std::string file = SiaFile(SiaPosition("000001", "Wand"));
                   // Measured from the end of the quantity record, 20 characters back is among the
                   // leading zeros of the quantity. The 2 is gone, and what remains could pass for
                   // a quantity of zero, so the file must be refused.
                   return file.substr(0, file.rfind("\r\nZ") - 20);
               }(),
               3, "Fehler in der Zeile 4. Die letzte Zeile der Datei hat kein Zeilenende"},
        Damage{"SiaSecondHead", "a.01s",
               [] {
                   std::vector<std::string> lines = SiaPosition("000001", "Wand");
                   lines.push_back("A      451-92                            1 Zweites LV");
                   return SiaFile(lines);
               }(),
               0, "Fehler in der Zeile 5. Ein weiterer Kopfsatz A nach den Sätzen des LV wird übergangen."},
        Damage{"SiaCountExceeded", "a.01s", SiaFile(SiaPosition("000001", "Wand"), 2), 0,
               "Vor dem Schlusssatz Z stehen 4 Zeilen, er nennt nur 2."},
        Damage{"SiaInUtf8WithAMark", "a.01s", "\xEF\xBB\xBF" + SiaFile(SiaPosition("000001", "Wände über Füße")), 0, "",
               "Wände über Füße"},
        Damage{"OnormRecordsRepeated", "a.dtn",
               [] {
                   // All records of the position, once more after its last.
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   // The last five lines are the position's record, its three texts and its
                   // closing record. They are copied out before the vector grows.
                   const std::vector<std::string> position(lines.end() - 5, lines.end());
                   lines.insert(lines.end(), position.begin(), position.end());
                   return Joined(lines);
               }(),
               0, "Die Zeile wiederholt eine frühere der Ordnungszahl \"0100005\" und wird übergangen.",
               "Erste Zeile</span><br/><span>Zweite Zeile</span><br/><span>Dritte Zeile</span></"},
        Damage{"OnormTextLinesRepeated", "a.dtn",
               [] {
                   // The text lines alone, once more after the position's last record, and counted.
                   std::vector<std::string> lines = OnormLines(kOnormText, 12);
                   for (const std::string& text : kOnormText) {
                       // Padded like the first time, so that the lines are the same in all 88
                       // columns.
                       lines.push_back(OnormLine(text));
                   }
                   return Joined(lines);
               }(),
               0, "[Zeile     10 Sp.   1] Die Zeile wiederholt eine frühere der Ordnungszahl \"0100005\"",
               "Erste Zeile</span><br/><span>Zweite Zeile</span><br/><span>Dritte Zeile</span></"},
        Damage{"OnormTextLinesOutOfOrder", "a.dtn", Joined(OnormLines({kOnormText[2], kOnormText[1], kOnormText[0]})),
               0, "Die Textzeilen der Ordnungszahl \"0100005\" stehen nicht in der Folge ihrer Nummern",
               "Erste Zeile</span><br/><span>Zweite Zeile</span><br/><span>Dritte Zeile"},
        Damage{"OnormCountExceeded", "a.dtn", Joined(OnormLines(kOnormText, 5)), 0,
               "Die Datei hat 9 Zeilen, ihre Zeile Z nennt nur 5 Zeilen."},
        Damage{"OnormCutInsideItsLastRecord", "a.dtn",
               [] {
                   const std::string file = Joined(OnormLines(kOnormText));
                   // Of the 40 characters, two are the line end and 38 belong to the closing
                   // record, which keeps 50 columns and has no line end.
                   return file.substr(0, file.size() - 40);
               }(),
               3, "[Zeile      9        ] Die letzte Zeile der Datei hat kein Zeilenende"},
        Damage{"OnormCutInsideAnAmountOfItsLastRecordThatStillEndsItsLine", "a.dtn",
               [] {
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   // The same 50 columns as in the case before, but Joined adds a line end. The
                   // cut can now be told only from the column, which lies within the amounts, and
                   // the file is refused as well.
                   lines.back().resize(50);
                   return Joined(lines);
               }(),
               3, "[Zeile      9 Sp.  51] Die letzte Zeile der Datei endet in Spalte 50 inmitten ihrer Beträge"},
        Damage{"OnormLastRecordWithoutItsLastAmount", "a.dtn",
               [] {
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   // Column 67 is the end of an amount, with the last one missing behind it. No
                   // number is cut in two, so a warning is enough here.
                   lines.back().resize(67);
                   return Joined(lines);
               }(),
               0, "[Zeile      9 Sp.  68] Die letzte Zeile der Datei endet in Spalte 67 vor ihren letzten Beträgen"},
        Damage{"OnormWithNulBytes", "a.dtn",
               [] {
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   lines[6][23] = '\0';
                   return Joined(lines);
               }(),
               0, "[Zeile      7        ] Die Zeile enthält Steuerzeichen, die als Leerzeichen gelesen werden",
               "Zwei e Zeile"},
        Damage{"OnormRecordOfAKindItsElementLacks", "a.dtn",
               [] {
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   lines.insert(lines.begin() + 5, OnormLine("    0100005 D      Fremd"));
                   // The line added makes ten. With the count corrected, the unknown kind is all
                   // there is to report. The Z record is still at index 2, as the new line went in
                   // behind it.
                   lines[2] = OnormLine("            Z                10");
                   return Joined(lines);
               }(),
               0, "[Zeile      6 Sp.  13] Die Zeilenart gehört zu keinem Element an dieser Stelle",
               "Erste Zeile</span><br/><span>Zweite Zeile</span><br/><span>Dritte Zeile</span></"},
        Damage{"OnormHeaderTextRepeated", "a.dtn",
               [] {
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   lines.insert(lines.begin() + 2, lines[1]);
                   return Joined(lines);
               }(),
               0, "Die Zeile wiederholt eine frühere Kopfzeile und wird übergangen."},
        Damage{"OnormWithoutItsCount", "a.dtn",
               [] {
                   std::vector<std::string> lines = OnormLines(kOnormText);
                   // Takes out the Z record itself and leaves 8 of the 9 lines. The rest is
                   // complete, so the file is read, but the program has to say that it cannot
                   // tell.
                   lines.erase(lines.begin() + 2);
                   return Joined(lines);
               }(),
               0, "Die Datei hat keine Zeile Z, die ihre Zeilen zählt; ob ihre 8 Zeilen alle sind"},
        Damage{
            "DatanormArticleRepeated", "a.001",
            "V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;Stck;1;1;12400;\r\nA;N;4711;Melder;;Stck;1;1;900;\r\n",
            0, "Fehler in der Zeile 3. Die Artikelnummer \"4711\" kommt mehrfach vor."},
        Damage{"DatanormTextBlockRepeated", "a.001",
               "V;050;A;20250408;EUR;Katalog;\r\nT;N;K1;1;;Eins;\r\nT;N;K2;1;;Zwei;\r\nT;N;K1;1;;Drei;\r\n"
               "A;N;4711;Melder;;Stck;1;1;12400;;;;;;;;;;;;;;3;K1;\r\n",
               0, "Fehler in der Zeile 4. Der Textbaustein \"K1\" kommt mehrfach vor; es gilt der erste.", "Eins"},
        Damage{"DatanormTextBlockMissing", "a.001",
               "V;050;A;20250408;EUR;Katalog;\r\nT;N;K1;1;;Eins;\r\nA;N;4711;Melder;;Stck;1;1;12400;;;;;;;;;;;;;;3;K2;\r\n",
               0, "Fehler in der Zeile 3. Der Textbaustein \"K2\" steht nicht vor ihr in der Datei; sein Text fehlt."},
        Damage{"DatanormSecondHeader", "a.001",
               "V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;Stck;1;1;12400;\r\nV;050;A;20250409;EUR;Zwei;\r\n"
               "A;N;4712;Sockel;;Stck;1;1;900;\r\n",
               0, "Fehler in der Zeile 3. Ein weiterer Kopfsatz \"V\" wird übergangen.", "Sockel"},
        Damage{"DatanormTextLineRepeated", "a.001",
               "V;050;A;20250408;EUR;Katalog;\r\nT;N;K1;1;01;Eins;\r\nT;N;K1;1;01;Eins;\r\nT;N;K1;1;02;Zwei;\r\n"
               "A;N;4711;Melder;;Stck;1;1;12400;;;;;;;;;;;;;;3;K1;\r\n",
               0, "Fehler in der Zeile 3. Sie wiederholt die Zeile vor ihr und wird übergangen.",
               "<Text><span>Eins</span><br/><span>Zwei"},
        Damage{"DatanormInUtf8WithItsMark", "a.001",
               "\xEF\xBB\xBFV;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder äö;;Stck;1;1;12400;\r\n", 0, "",
               "Melder äö"},
        // A head alone: the file has nothing else to tell a cut behind it by.
        Damage{"DatanormHeadAlone", "a.001", "V;050;A;20250408;EUR;Katalog;\r\n", 3,
               "W: Die Datei enthält keinen Artikelsatz A; sie ist womöglich hinter Zeile 1 abgeschnitten."},
        Damage{"DatanormLastLineOpen", "a.001", "V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;Stck;1;1;124", 0,
               "Die letzte Zeile der Datei hat kein Zeilenende; die Datei ist womöglich abgeschnitten."}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A control character in a text of an OEM file is a blank, not the sign that the code page shows for it.
TEST(DamagedLineTexts, AControlCharacterOfATextIsABlank) {
    test::TempDir folder;
    // The byte 84 is the "ä" of the OEM code page, so the case also shows that the text around the
    // control character is converted. The byte 07 stands between the two words without a blank,
    // and the one in the result can come from nowhere else.
    const std::pair<std::string, std::string> files[] = {
        {"a.001",
         "V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;Stck;1;1;12400;\r\nD;N;4711;1;F;Gel\x84nder\x07Pfosten;"
         "\r\n"},
        {"a.dtn", Joined(OnormLines({"    0100005 O  001 Gel\x84nder\x07Pfosten"}))},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const fs::path output = folder / (name + ".x83");
        ASSERT_EQ(
            test::RunKavro({"-b", "-i", test::WriteFile(folder / name, bytes), "-o", output, "-O", "GAEBDAXML"}).status,
            0);
        // Both are needed: the first finds the blank in its place, the second rules out that the
        // sign for the byte 07 turns up elsewhere in the file.
        const std::string lv = test::ReadFile(output);
        EXPECT_THAT(lv, HasSubstr("Geländer Pfosten"));
        EXPECT_THAT(lv, Not(HasSubstr("•")));
    }
}

// The import writes a placeholder for a blank unit, so that recognition finds the quantity beside it; no export takes
// it for a unit.
TEST(LineFileUnits, ABlankUnitStaysBlank) {
    test::TempDir folder;
    // Each format leaves its unit out in its own way: an empty field in the CSV and DATANORM
    // lines, no record of kind 5 in SIA, and a blank for the "m" in ÖNORM B, where the columns
    // behind it must not move. In the CSV it is the first position alone; the second keeps its
    // "m".
    const std::pair<std::string, std::string> files[] = {
        {"a.qvo", Replaced(Replaced(std::string(kOffer), "K00;84", "K00;83"), ";;m3;;", ";;;;")},
        {"a.01s", SiaFile({SiaText("000010", '2', "Aushub"), SiaRecord("000010", '6', " A+0000000003000")})},
        {"a.dtn", Joined(OnormLines(kOnormText)).replace(Joined(OnormLines(kOnormText)).find("300m"), 4, "300 ")},
        {"a.001", "V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;;1;1;12400;\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        const fs::path source = test::WriteFile(folder / name, bytes);
        for (const char* driver : {"GAEBDAXML", "GAEB90", "GAEB2000"}) {
            SCOPED_TRACE(name + ' ' + driver);
            // The driver is part of the name, so the three exports of one source do not overwrite
            // each other.
            const fs::path output = folder / (name + '.' + driver);
            const test::ProcessResult result = test::RunKavro({"-b", "-i", source, "-o", output, "-O", driver});
            ASSERT_EQ(result.status, 0);
            const std::string lv = test::ReadFile(output);
            // The placeholder is a row of hyphens. It must appear in none of the twelve exports,
            // whatever the format.
            EXPECT_THAT(lv, Not(HasSubstr("----")));
            // In DA XML the blank unit can be seen as an empty element. For the two other targets
            // the missing placeholder is the whole check.
            if (std::string_view(driver) == "GAEBDAXML") {
                EXPECT_THAT(lv, HasSubstr("<QU></QU>"));
            }
        }
    }
}

}  // namespace
