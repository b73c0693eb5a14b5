/*
 * Checks that elements survive being written as tagged text and read back, and that an object
 * store hands out what was put in. Elements are built from values, shown through GetValue, written
 * by ToText and read again by ScanLvElementFromText, whose result is empty if no known tag is
 * found. The store tests add objects, then compare what comes back through a handle or through the
 * list of all objects. Umlauts are expected in the ANSI code page, hence the _ansi literals and
 * hex escapes.
 */
#include <gtest/gtest.h>

#include "lvmodel/elements/lv_objects.h"
#include "lvmodel/elements/typed_elements.h"
#include "lvmodel/objects/objects.h"
#include "platform/os/code_page.h"
#include "platform/os/ini_file.h"
#include "platform/richtext/rtf_tokenizer.h"
#include "support/files.h"

namespace {

using Code = ScanLvCode;

// Takes fourteen digits, year down to second: "20240301100000" is 01.03.2024 10:00.
LvDateTime Date(std::string_view digits) {
    return LvDateTime(digits);
}

TEST(LvElements, BuildTheirValues) {
    // The empty entries are missing shares. Behind the blank cell of the missing second argument,
    // the expected value shows 1,500, a blank cell and 2.000,000: a gap before a later share keeps
    // its cell, a missing share at the end gets none.
    const LvNumber shares[] = {1.5, {}, 2000, {}};
    // Each line of a text becomes a cell. Empty lines inside keep theirs, those at the end are
    // dropped, and a quote may close on a later line: 'a\nb' c gives a | b c. A date at midnight
    // shows no time.
    const std::pair<CScanLvElement, std::string_view> cases[] = {
        // A line that begins with a quote loses its quotes, also one that is never closed.
        {CScanLvElement(Code::LVBez, "\"Neubau\" Ost\n\n'Los 1\n"), "Neubau Ost |  | Los 1"},
        {CScanLvElement(Code::ProjektBez, "'a\nb' c\nd\n\n"), "a | b c | d"},
        {CScanLvElementDouble(Code::LVSumme, -1234.5, 2), "-1.234,50"},
        {CScanLvElementDateTime(Code::LVDatum, Date("20240301000000")), "01.03.2024"},
        {CScanLvElementDateTime(Code::LVDatum, Date("20240301100000")), "01.03.2024 10:00"},
        {CScanLvElementWaehrung(Code::Waehrung, "EUR", ""), "EUR"},
        {CScanLvElementEPAnteile(Code::EPAnteile, 3, "Lohn\nStoff", ""), "3 |  | Lohn | Stoff"},
        {CScanLvElementKurzLang(Code::Textfassung, ScanTextVersion::Lang), "Lang"},
        {CScanLvElementZuordnungsZahl(Code::Zuordnungszahl, 2, 0), "2 | 0"},
        {CScanLvElementEPAufgliederung(Code::EPAufgliederung, {}, shares), "        |   1,500 |         | 2.000,000"},
        {CScanLvElementZuschlagsPos(Code::Zuschlagsposition, {}, 5), " | 5,00"},
        {CScanLvElementTeilMenge(Code::Teilmenge, 2, "", "b", Date("20240301100000")), "2,000 |  | b | 01.03.2024"},
        {CScanLvElementTB(Code::TB, "a", "b"), "a | b"},
        {CScanLvElementFremdOz(Code::FremdOz, " 1. 2"), "' 1. 2'"},
    };
    for (const auto& [element, value] : cases) {
        EXPECT_EQ(element.GetValue(), value);
        // What ToText writes must lead back to the same kind and the same single values; the
        // assertion stops the test before an empty result is dereferenced.
        const auto parsed = ScanLvElementFromText(element.ToText());
        ASSERT_TRUE(parsed) << value;
        EXPECT_EQ(parsed->GetKind(), element.GetKind()) << value;
        EXPECT_EQ(parsed->SplitValues(), element.SplitValues()) << value;
    }
}

TEST(LvElements, AreEmptyWhenThereIsNothingToWrite) {
    EXPECT_TRUE(CScanLvElementBool(Code::Entfaellt, false).IsEmpty());
    EXPECT_TRUE(CScanLvElementDateTime(Code::LVDatum, {}).IsEmpty());
    EXPECT_TRUE(CScanLvElementEPAufgliederung(Code::EPAufgliederung, {}, LvUnitPriceShares{}).IsEmpty());
    // The first number decides: 0 beside a 1 counts as nothing, although 2 beside a 0 is shown as
    // 2 | 0.
    EXPECT_TRUE(CScanLvElementZuordnungsZahl(Code::Zuordnungszahl, 0, 1).IsEmpty());
    EXPECT_TRUE(CScanLvElementFremdOz(Code::FremdOz, "").IsEmpty());
    EXPECT_FALSE(CScanLvElementBool(Code::FreieMenge, true).IsEmpty());
    // Counts as filled even with both values missing, so it must not be treated like an empty
    // date.
    EXPECT_FALSE(CScanLvElementZuschlagsPos(Code::Zuschlagsposition, {}, {}).IsEmpty());
}

TEST(LvElements, AreWrittenAndFoundByTheirTag) {
    EXPECT_EQ(CScanLvElementBool(Code::Entfaellt, true).ToText(), "<Entfällt>"_ansi);
    EXPECT_EQ(CScanLvElement(Code::DP, "83").ToText(), "<DP>                    83");

    const auto tax = ScanLvElementFromText("x <Foo> <UST> 1.019,50 ");
    ASSERT_TRUE(tax);
    // Columns count from 1 and include both ends. The unknown <Foo> is passed over, so the range
    // starts at the ninth character, the < of <UST>, and runs to the trailing blank, the 23rd.
    EXPECT_EQ(tax->GetPlace().Columns(), (ColumnRange{9, 23}));
    EXPECT_EQ(tax->GetDouble(), 1019.5);

    // A flag takes no value: the word behind the tag is ignored and the range ends at the > in
    // column 13.
    const auto flag = ScanLvElementFromText("<<Beauftragt> ja");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->GetValue(), "");
    EXPECT_EQ(flag->GetPlace().Columns(), (ColumnRange{2, 13}));

    EXPECT_TRUE(ScanLvElementFromText("<WiederholungsPosition>"));
    // Tags are matched with their case and need a name and a closing bracket.
    EXPECT_FALSE(ScanLvElementFromText("<ust> <> <UST"));
    // The first two cells are values of their own; the cells behind them come back as lines of
    // text.
    EXPECT_EQ(ScanLvElementFromText("<EPAnteile> 2 | EP | Lohn | Stoff")->GetRestText(), "Lohn\nStoff");
}

TEST(LvObjects, KeepClonesUnlessTheProfileSaysNo) {
    const test::TempDir folder;
    const os::IniFile profile(folder / "program.ini");
    CScanLvObjects objects(profile);
    // The file is new and has no such entry: building the store has written the default.
    EXPECT_EQ(profile.Get("Optionen", "LVObjekteAufbauen"), "1");

    // The position is a temporary, so Get can only find the store's own copy.
    const CScanLvObjects::Handle position = objects.Add(CVunLvPosition());
    EXPECT_EQ(objects.Get(position)->GetType(), LvObjectType::Position);
    EXPECT_FALSE(objects.GetHeader());
    objects.Clear();
    EXPECT_FALSE(objects.Get(position));
    objects.Add(CVunLvHeader());
    EXPECT_TRUE(objects.GetHeader());

    profile.Set("Optionen", "LVObjekteAufbauen", "0");
    // With the entry at 0, nothing is kept and Add returns the handle 0.
    EXPECT_EQ(CScanLvObjects(profile).Add(CVunLvHeader()), 0U);
}

// The store keeps a text whose RTF is that of its plain form without the RTF, and makes it again when the object is
// handed out: every form comes back as it was added, whatever the RTF.
TEST(LvObjects, HandOutEveryTextAsItWasAdded) {
    const std::string head(richtext::kOwnRtfHead);
    const std::string run =
        "einschlie\xdf"
        "lich Lieferung aller Stoffe frei Baustelle";
    const std::string runRtf =
        "einschlie\\'df"
        "lich Lieferung aller Stoffe frei Baustelle";
    // The same text in both forms: ß is \'df, the line feed \par, the tab \tab and the brace \{,
    // with one more \par at the end.
    const std::string longer = run + '\n' + run + run + "\t{" + run;
    const std::string longerRtf = runRtf + "\\par\n" + runRtf + runRtf + "\\tab \\{" + runRtf + "\\par\n}";
    std::string changed = head + longerRtf;
    // Replaces the blank between "Stoffe" and "frei" in the first run, deep inside a long text
    // that otherwise agrees with its plain form.
    changed[head.size() + 40] = 'X';
    struct Case {
        std::string_view ascii;  // of both parts; a field in its tagged form
        std::string rtf;         // of both parts; none where empty
    };
    // Several plain texts occur with more than one RTF, such as "Zeile\n" with one and with two
    // \par. At most one of them can be made from the plain text, so the others must be kept as
    // they are.
    const Case cases[] = {
        {"Ausführung \\ {a}\tb\nzweite Zeile"_ansi,
         head + "Ausf\\'fchrung \\\\ \\{a\\}\\tab b\\par\nzweite Zeile\\par\n}"},
        {"ohne Absatz\nam Ende", head + "ohne Absatz\\par\nam Ende}"},
        {"Zeile\n", head + "Zeile\\par\n\\par\n}"},
        {"Zeile\n", head + "Zeile\\par\n}"},
        {"Gr\xfc\xdf"
         "e",
         head + "Gr\\'FC\\'df"
                "e\\par\n}"},
        {"\x80", head + "\\u8364\\'80\\par\n}"},
        {"fett", head + "{\\b fett}\\par\n}"},
        {"fett", "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fmodern Courier New;}\nfett\\par\n}"},
        {"Menge [TA01:ca.[5]m]", head + "Menge ca.'5'm\\par\n}"},
        {"nur Text", ""},
        {longer, head + longerRtf},
        {longer, changed},
        {longer, head + longerRtf.substr(0, longerRtf.size() - 1) + " }"},
    };
    const test::TempDir folder;
    CScanLvObjects objects(os::IniFile(folder / "program.ini"));
    // One store is read through handles alone, the other through All alone, so neither way can
    // profit from what the other has already restored.
    CScanLvObjects listed(os::IniFile(folder / "program.ini"));
    std::vector<std::pair<CScanLvObjects::Handle, const Case*>> added;
    for (const Case& c : cases) {
        CVunLvPosition position;
        position.description.text.SetAscii(c.ascii, LvTextPart::Short);
        position.description.text.SetAscii(c.ascii, LvTextPart::Long);
        position.description.text.SetShortRtf(c.rtf);
        position.description.text.SetLongRtf(c.rtf);
        // The position fills both parts, this group only the short one and the CVunLvUB only the
        // long one.
        CVunLvGruppe group;
        group.title.SetAscii(c.ascii, LvTextPart::Short);
        group.title.SetShortRtf(c.rtf);
        CVunLvUB subDescription;
        subDescription.description.text.SetAscii(c.ascii, LvTextPart::Long);
        subDescription.description.text.SetLongRtf(c.rtf);
        for (const CVunLvObject* object :
             std::initializer_list<const CVunLvObject*>{&position, &group, &subDescription}) {
            added.emplace_back(objects.Add(*object), &c);
            listed.Add(*object);
        }
    }
    // Both stores got the same objects in the same order, so one index serves both below.
    ASSERT_EQ(listed.All().size(), added.size());
    for (std::size_t index = 0; index < added.size(); ++index) {
        const auto [handle, c] = added[index];
        for (const CVunLvObject* object : {objects.Get(handle), listed.All()[index].get()}) {
            // The casts are unchecked: whatever is neither Gruppe nor UB is taken for a position,
            // so a further type needs its own branch.
            const LvText& text =
                object->GetType() == LvObjectType::Gruppe ? static_cast<const CVunLvGruppe*>(object)->title
                : object->GetType() == LvObjectType::UB   ? static_cast<const CVunLvUB*>(object)->description.text
                                                        : static_cast<const CVunLvPosition*>(object)->description.text;
            EXPECT_EQ(text.Has(LvTextForm::Rtf), !c->rtf.empty()) << c->rtf;
            for (const LvTextPart part : {LvTextPart::Short, LvTextPart::Long}) {
                // For a Gruppe the comparison holds for Short, for a UB for Long. The part left
                // unset must come back empty.
                const bool filled = object->GetType() == LvObjectType::Position ||
                                    (part == LvTextPart::Short) == (object->GetType() == LvObjectType::Gruppe);
                EXPECT_EQ(text.Rtf(part), filled ? std::string_view(c->rtf) : "") << c->rtf;
                EXPECT_EQ(text.GetAsciiWithFields(part), filled ? c->ascii : "") << c->rtf;
            }
        }
    }
}

}  // namespace
