/*
 * Builds small GAEB 2000 files from nested blocks and [Key]value[end] pairs, imports them and
 * checks what reaches the Receiver. The builders nest in one another: Level describes a part of
 * the OZ, Lv puts the levels before its elements, and Award wraps that into a file's main block.
 * The Receiver notes the elements in order in its outline, and keeps the header, the positions and
 * the messages. Its outline starts anew with each import while its positions pile up, so tests
 * that import repeatedly look at the later entries.
 */
#include <gmock/gmock.h>

#include "receiver.h"

namespace {

using testing::HasSubstr;

// The line break before #end puts it on a line of its own, whatever the content ends with. Empty
// content therefore leaves a blank line, which matters to whoever counts lines.
std::string Block(const std::string& name, const std::string& content = {}) {
    return "#begin[" + name + "]\n" + content + "\n#end[" + name + "]\n";
}

// One level of the OZ mask; width is its number of digits.
std::string Level(const std::string& type, int width) {
    return Block("LVGlied", "[Typ]" + type + "[end][Laenge]" + std::to_string(width) + "[end]");
}

std::string WithOz(const std::string& name, const std::string& oz, const std::string& content = {}) {
    return Block(name, "[OZ]" + oz + "[end]" + content);
}

// An LV with the mask 12PP.
std::string Lv(const std::string& elements, const std::string& info = {}) {
    // Widths 1, 1 and 2 split the OZ 1101 into 1.1.01. What is passed as info goes into the same
    // LVInfo block, behind the levels.
    return Block("LV", Block("LVInfo", Level("Los", 1) + Level("LVStufe", 1) + Level("Position", 2) + info) + elements);
}

std::string Award(const std::string& elements) {
    return Block("Vergabe", "[DP]83[end]" + Lv(elements));
}

// One position, 1.1.01, in an award, with the given texts as its description.
std::string Described(const std::string& texts) {
    return Award(WithOz("Position", "1101", Block("Beschreibung", texts)));
}

TEST(Gaeb2000Import, DeliversElementsInFileOrderWithImpliedGroups) {
    const std::string note = Block("Hinweis");
    const std::string subDescription = Block("UnterBeschr", "[UbNr]01[end]");
    Receiver lv;
    // Position 1101 comes twice, the second time inside area 3. Position 4501 stands in area 3 as
    // well, though its OZ belongs to group 4.5.
    ASSERT_TRUE(lv.ImportBlocks(
        Award(note + WithOz("LVBereich", "1", note + WithOz("LVBereich", "11", note + WithOz("Position", "1101"))) +
              WithOz("LVBereich", "2", Block("AusfBeschr") + WithOz("ZuschlPosition", "2101")) +
              WithOz("LVBereich", "3", WithOz("Position", "1101", subDescription) + WithOz("Position", "4501")))));
    // Capital G is a group that has its LVBereich block, small g one that is implied by the OZ of
    // a later element: 2101 needs 2.1, and 4501 needs both 4 and 4.5. The repeated 1101 gives no
    // second P and is named in the one message, while its UnterBeschr still arrives as U1.
    EXPECT_EQ(lv.outline, "H1 G1 H2 G1.1 H3 P1.1.01 G2 A3 g2.1 Z2.1.01 G3 U1 g4 g4.5 P4.5.01");
    ASSERT_EQ(lv.GetMessages().size(), 1U);
    EXPECT_THAT(lv.GetMessages()[0].text.Str(), HasSubstr("1.1.01"));
}

TEST(Gaeb2000Import, ReadsTheHeader) {
    Receiver lv;
    // Two currencies are given, and an empty Rechnung block stands before the Vergabe. The award's
    // currency counts over the project's, and DP comes from the Vergabe.
    ASSERT_TRUE(lv.ImportBlocks(
        Block("GAEBInfo",
              "[VersMon]7[end][VersJahr]2003[end][Datum]02.03.2020[end][Uhrzeit]11:21[end][_VunInfo]x[end]") +
        Block("PrjInfo", "[Wae]DM[end][Beschreib]abc\td[end]" +
                             Block("ZusText", "[Text]Titel[end][TextRTF]Inhalt[end]") +
                             Block("ZusText", "[Text]Gleich[end][TextRTF]{\\rtf1 Gleich}[end]")) +
        Block("Rechnung") +
        Block("Vergabe", "[DP]86[end]" +
                             Block("VergabeInfo", "[Wae]EUR[end][ZusEnde]2019[end][AusfEnde]31.02.2019[end]" +
                                                      Block("NaInfo", "[NachtrPhase]N[end][NachtrStatus]9[end]")) +
                             Block("AN", Block("Adresse", "[Ort]Köln[end]") + "[BieterNr]7[end]") +
                             Lv(WithOz("Position", "1101", Block("KatZuord", "[KatNam]DIN[end][KatBez]276[end]")),
                                "[KurzLang]3[end][BezEPAnteil2]Lohn[end][USt]19,00[end]"))));
    const CVunLvHeader& header = lv.header;
    EXPECT_EQ(header.dp, 86);
    // Month and year alone give the first day of that month; further down, the bare year 2019
    // gives 01.01.2019.
    EXPECT_EQ(header.source.versionDate.GetDisplayDate(), "01.07.2003");
    EXPECT_EQ(header.source.created.FormatDisplay(), "02.03.2020 11:21");
    // The name _VunInfo is split into the group VUN and the attribute Info.
    EXPECT_EQ(header.source.userAttributes.at(0).group, "VUN");
    EXPECT_EQ(header.source.userAttributes.at(0).name, "Info");
    EXPECT_EQ(header.currency, "EUR");
    // The tab is filled up to the next multiple of eight: three letters and five blanks.
    EXPECT_EQ(header.projectDescription.longAscii, "abc     d");
    EXPECT_EQ(header.preliminaryRemarks.at(0).origin, LvTextOrigin::Project);
    EXPECT_EQ(header.preliminaryRemarks.at(0).shortAscii + '|' + header.preliminaryRemarks.at(0).longAscii,
              "Titel|Inhalt");
    // A title that merely repeats the text is dropped, so the second remark has its long text
    // alone.
    EXPECT_EQ(header.preliminaryRemarks.at(1).shortAscii + '|' + header.preliminaryRemarks.at(1).longAscii, "|Gleich");
    EXPECT_EQ(header.awardPeriodEnd.GetDisplayDate(), "01.01.2019");
    EXPECT_EQ(header.changeOrders.at(0).phase, LvSupplementInfo::Phase::SupplementBid);
    // The unknown status 9 becomes None and is not reported; the single message below is about the
    // date.
    EXPECT_EQ(header.changeOrders.at(0).status, LvChangeOrderStatus::None);
    EXPECT_EQ(header.bidder.Ort, "Köln"_ansi);
    EXPECT_EQ(header.ozMask.ToSimpleMaskText(), "12PP");
    EXPECT_EQ(header.ozMask.GetLevelName(1), "Los");
    EXPECT_EQ(header.textVersion, LvTextVersion::LongOnly);
    // Six names, each ended by a line break. The second is set and the others stay empty, so the
    // position in the list still tells the share.
    EXPECT_EQ(header.upShareNames, "\nLohn\n\n\n\n\n");
    EXPECT_EQ(header.sums.mwst, 19.0);
    EXPECT_EQ(header.catalogs.at("DIN").description, "276");

    // 31 February does not exist: the date stays empty, the import goes on, and the message quotes
    // the value.
    EXPECT_TRUE(header.constructionEnd.IsEmpty());
    ASSERT_EQ(lv.GetMessages().size(), 1U);
    EXPECT_THAT(lv.GetMessages()[0].text.Str(), HasSubstr("31.02.2019"));
}

TEST(Gaeb2000Import, ReadsPositions) {
    Receiver lv;
    lv.keepAsRead = true;
    // The first position fills nearly every field, the second has a price in words, and the third
    // is a surcharge on the first.
    ASSERT_TRUE(lv.ImportBlocks(Award(
        WithOz(
            "Position", "1101",
            "[ZZGruppeNr]2[end][ZZLfdNr]1[end][Beauftragt]B[end][Bedarf]e[end][BedarfAuftr]J[end][FrMenge]J[end]"
            "[Menge]2,5[end][EP]10,10[end][EPAnteil6]4[end][BezugBeschr]w[end][BezugOZ]1102[end][BezugAusfNr]007[end]"
            "[_VunFremdOz]A-1[end][_VUN_Dummy][end][_ABC_DEF_GHI]v[end]" +
                Block("Mengensplit", "[MengeProz]40[end]" + Block("KatZuord", "[KatNam]K[end][KatSchl]3[end]"))) +
        WithOz("Position", "1102", "[EP]zehn[end]") +
        WithOz("ZuschlPosition", "1103",
               "[ZuschlArt]P[end][Zuschlag]5[end][Menge]1[end]" + WithOz("ZuschlTMenge", "1101", "[TMenge]2[end]")))));
    const CVunLvPosition& position = lv.positions.at(0);
    // The value of _VunFremdOz replaces the 1101 of the file as the raw OZ.
    EXPECT_EQ(position.oz.raw, "A-1");
    // Group 2, number 1 within it, and awarded because of Beauftragt B.
    EXPECT_EQ(position.ausfArt, (LvAusfArt{2, 1, LvAusfArt::Kind::AlternativeAwarded}));
    // The small e is accepted for Bedarf, and BedarfAuftr J turns the kind into its awarded form.
    EXPECT_EQ(position.bedarfArt.kind, LvBedarfArt::Kind::WithoutTotalAwarded);
    // With FrMenge J the quantity is one for the bidder to give, so the 2,5 is found here.
    EXPECT_EQ(position.Details().bidderQuantity, 2.5);
    EXPECT_EQ(position.unitPrice, 10.1);
    // EPAnteil6 is the sixth share, at index 5.
    EXPECT_EQ(position.Details().upShares[5], 4.0);
    EXPECT_TRUE(position.Details().repetitionDescription);
    // The reference points to a position that comes later in the file; it is formatted by the
    // mask, without that position having been read.
    EXPECT_EQ(position.Details().referenceOz.formatted, "1.1.02");
    // Leading zeros are removed from 007.
    EXPECT_EQ(position.Details().ausfReference, "7");
    EXPECT_EQ(position.Details().partialQuantities.at(0).percent, 40.0);
    EXPECT_EQ(position.Details().partialQuantities.at(0).catalogCode, "3");
    // _VUN_Dummy has no value and leaves no attribute. The other name is split at its first inner
    // underscore, so DEF_GHI stays in one piece.
    ASSERT_EQ(position.userAttributes.size(), 1U);
    EXPECT_EQ(position.userAttributes[0].group + '|' + position.userAttributes[0].name, "ABC|DEF_GHI");

    // A price that is no number becomes null rather than 0, and the message carries the line it
    // stands on.
    EXPECT_TRUE(lv.positions.at(1).unitPrice.IsNull());
    ASSERT_EQ(lv.GetMessages().size(), 1U);
    EXPECT_GT(lv.GetMessages()[0].line, 0);

    const CVunLvZuschlagsPosition& surcharge = lv.surcharges.at(0);
    EXPECT_EQ(surcharge.surchargeKind, CVunLvZuschlagsPosition::Kind::Liste);
    EXPECT_EQ(surcharge.surcharged.at(0).oz.formatted, "1.1.01");
    EXPECT_EQ(surcharge.surchargePercent, 5.0);
    // The surcharge position keeps no quantity of its own, although its block has [Menge]1.
    EXPECT_TRUE(surcharge.quantity.IsNull());
}

// Names are matched without regard to case. Of a value or block that a reader takes once the first counts, and each
// further one is reported where it stands, whichever reader asks; lists may repeat.
TEST(Gaeb2000Import, ValuesAreFoundInAnyCaseAndTheFirstOfTwoCountsWithAMessage) {
    // Nearly every name appears in a second spelling, so a search that minded case would miss
    // values. KatZuord and Mengensplit are lists and may come twice, but the second Mengensplit
    // holds two quantities, of which one is too many.
    const std::string position =
        WithOz("POSITION", "1101",
               "[menge]2,5[end]\n  [MENGE]3[end][Ep]1,5[end][me]m2[end][_vunfremdoz]B-2[end]" +
                   Block("beschreibung", "[KURZTEXT]Kurz[end]\n [kurztext]Zweiter[end]") +
                   Block("Beschreibung", "[Kurztext]Dritter[end]") + Block("KatZuord", "[KatNam]A[end]") +
                   Block("KatZuord", "[KatNam]B[end]") + Block("Mengensplit", "[Menge]1[end]") +
                   Block("Mengensplit", "[Menge]2[end]\n[Menge]3[end]"));
    const std::string blocks =
        Block("Vergabe", "[DP]83[end]" + Lv(WithOz("LVBereich", "1", "[Bez]Los[end]\n[BEZ]Zweiter[end]" + position),
                                            "[Name]A[end]\n[NAME]B[end]"));
    Receiver lv;
    lv.keepAsRead = true;
    ASSERT_TRUE(lv.ImportBlocks(blocks));
    const CVunLvPosition& read = lv.positions.at(0);
    EXPECT_EQ(read.quantity, 2.5);
    EXPECT_EQ(read.unitPrice, 1.5);
    EXPECT_EQ(read.unit, "m2");
    EXPECT_EQ(read.oz.raw, "B-2");
    EXPECT_EQ(read.description.text.shortAscii, "Kurz");
    EXPECT_EQ(read.catalogAssigns.size(), 2U);
    EXPECT_EQ(read.Details().partialQuantities.size(), 2U);
    EXPECT_EQ(lv.header.lvName, "A");
    EXPECT_EQ(lv.groups.at(0).title.shortAscii, "Los");

    // The file begins with a line of its own before the blocks.
    const auto at = [&](std::string_view written, std::string_view what, std::string_view in) {
        const std::size_t offset = blocks.find(written);
        const std::size_t lineStart = blocks.rfind('\n', offset) + 1;
        return std::to_string(2 + std::count(blocks.begin(), blocks.begin() + offset, '\n')) + ":" +
               std::to_string(offset - lineStart + 1) + " " + std::string(what) + " steht in #begin[" +
               std::string(in) + "] ein weiteres Mal und wird übergangen; gelesen wird der erste!";
    };
    std::vector<std::string> messages;
    for (const LvMessage& message : lv.GetMessages()) {
        messages.push_back(std::to_string(message.line) + ":" + std::to_string(message.column) + " " +
                           AnsiToUtf8(message.text));
    }
    // The order is left open, since values are reported when their reader asks for them and not in
    // file order. The Dritter in the skipped second description brings no message of its own.
    EXPECT_THAT(messages, testing::UnorderedElementsAre(at("[NAME]", "Der Wert [NAME]", "LVInfo"),
                                                        at("[BEZ]", "Der Wert [BEZ]", "LVBereich"),
                                                        at("[MENGE]", "Der Wert [MENGE]", "POSITION"),
                                                        at("#begin[Beschreibung]", "#begin[Beschreibung]", "POSITION"),
                                                        at("[kurztext]", "Der Wert [kurztext]", "beschreibung"),
                                                        at("[Menge]3", "Der Wert [Menge]", "Mengensplit")));
}

TEST(Gaeb2000Import, ReadsRtfWithCompletionsBesidePlainText) {
    // TB7 marks a completion and Feld7 the field inside it. The two raw strings join without a
    // break, and the value starts with a blank before its RTF.
    const std::string blocks = Described(
        R"([Kurztext]Tür[end][Langtext] {\rtf1 abc\tab d\par\par e\par {\*\bkmkstart TB7}Typ {\*\bkmkstart Feld7}x)"
        R"({\*\bkmkend Feld7} o.g.{\*\bkmkend TB7}f}[end])");
    Receiver lv;
    ASSERT_TRUE(lv.ImportBlocks(blocks));
    const LvText& text = lv.positions.at(0).description.text;
    EXPECT_EQ(text.shortAscii, "Tür"_ansi);
    // The completion number is filled to two digits. Its line break moves behind the colon, the
    // field x appears in brackets, and the text after the completion begins on a new line.
    EXPECT_EQ(text.GetAsciiWithFields(LvTextPart::Long), "abc     d\n\ne[TB07:\nTyp [x] o.g.]\nf");
    EXPECT_EQ(text.Rtf(LvTextPart::Long).Left(6), "{\\rtf1");

    ASSERT_TRUE(lv.ImportBlocks(blocks, LvTextForm::Markup));
    // The second import adds a position instead of replacing the first, hence index 1. Asking for
    // markup adds that form to the RTF.
    EXPECT_EQ(lv.positions.at(1).description.text.forms, LvTextForm::Rtf | LvTextForm::Markup);
}

TEST(Gaeb2000Import, ReadsAnOrderOnlyWhereItIsAdmitted) {
    const std::string order = Block(
        "Bestellung", "[DP]96[end]" +
                          Block("BestInfo", "[AnfrArt]S[end][LiefWoche]12[end]" + Block("BestKunde", "[IDNr]K1[end]")) +
                          Block("BestPosition",
                                "[LfdNr]5[end][PosKennZ]A[end][OZ]1[end][OZ]2[end][ArtMenge]2[end][PrNetto]100[end]"
                                "[PrBasis]3[end][ArtKomm]Ersatz[end]"));
    Receiver lv;
    lv.acceptOrderData = false;
    // A file with nothing but an order fails as one without an LV unless the receiver admits
    // orders; the same text is read once the switch is on.
    EXPECT_FALSE(lv.ImportBlocks(order));
    EXPECT_THAT(lv.host.Transcript(), HasSubstr("beinhaltet kein Leistungsverzeichnis"));

    lv.acceptOrderData = true;
    ASSERT_TRUE(lv.ImportBlocks(order));
    EXPECT_EQ(lv.header.order->inquiryKind, "immediate needs");
    EXPECT_EQ(lv.header.order->deliveryWeek, 12);
    EXPECT_EQ(lv.header.order->customer.number, "K1");
    const CVunLvPosition& position = lv.positions.at(0);
    EXPECT_EQ(position.order->id, "ID-VUN-5");
    EXPECT_EQ(position.order->ozReferences.size(), 2U);
    // The price of 100 is for 3 units: 33.333 is rounded to 33.33, and the total is 2 times that.
    // Multiplying before rounding would give 66.67.
    EXPECT_EQ(position.unitPrice, 33.33);
    EXPECT_EQ(position.total, 66.66);
    EXPECT_TRUE(position.ausfArt.IsAlternative());
    EXPECT_EQ(position.Details().bidderComments.at(0).shortAscii, "Ersatz");
    EXPECT_THAT(lv.GetMessages(), testing::IsEmpty());  // the references of a position are a list
}

TEST(Gaeb2000Import, ReadsInvoicesAndCataloguesWithTheirOwnInfoBlocks) {
    // Both kinds of info block stand in the content, so the currency shows which of them was read.
    const std::string content = Block("ReInfo", "[Wae]CHF[end]") + Block("LVKatInfo", "[Wae]EUR[end]") +
                                Block("AG", "[VergNr]V1[end]") + Block("ZusText", "[Text]Vorab[end]") +
                                Lv(WithOz("Position", "1101", "[ReMenge]12,5[end]"));
    const std::string catalogue = Block("LVKatalog", "[DP]80[end]" + content);
    const struct {
        std::string blocks;
        int phase;
        std::string_view currency, awardNo;
    } cases[] = {{catalogue, 80, "EUR", ""}, {catalogue + Block("Rechnung", "[DP]89[end]" + content), 89, "CHF", "V1"}};
    Receiver lv;
    for (const auto& [blocks, phase, currency, awardNo] : cases) {
        ASSERT_TRUE(lv.ImportBlocks(blocks));
        // A single position, even where both blocks hold an LV.
        ASSERT_EQ(lv.outline, "g1 g1.1 P1.1.01");
        EXPECT_EQ(lv.header.dp, phase);
        EXPECT_EQ(lv.header.currency, currency);
        EXPECT_EQ(lv.header.clientAwardNo, awardNo);
        EXPECT_EQ(lv.header.preliminaryRemarks.at(0).longAscii, "Vorab");
        EXPECT_EQ(lv.positions.back().Details().billedQuantity, 12.5);
    }
}

TEST(Gaeb2000Import, TextsComeInTheCodePageAskedForWhateverTheFileHas) {
    // The ö of Größe is an RTF escape, whereas the ß is written in the character set of the file,
    // so one word needs both ways of decoding.
    const std::string position =
        WithOz("Position", "1101",
               "[ME]m²[end]" + Block("Beschreibung", R"([Kurztext]Tür[end][Langtext]{\rtf1 Gr\'f6ße}[end])"));
    const auto file = [&](const std::string& characterSet) {
        return Block("GAEB", Block("GAEBInfo", "[Zeichensatz]" + characterSet + "[end]") + Award(position));
    };
    const std::string expected("m²|Tür|Größe"_ansi);
    const test::TempDir folder;
    Receiver lv;
    // The bytes match the Zeichensatz that each file names; for UNICODE the text stays as the
    // UTF-8 it is.
    for (const std::string& bytes : {Utf8ToAnsi(file("ANSI")), AnsiToOem(Utf8ToAnsi(file("OEM"))), file("UNICODE")}) {
        for (const auto mode : {LvCodePageMode::DetectToOem, LvCodePageMode::DetectToAnsi}) {
            ASSERT_TRUE(lv.Import(test::WriteFile(folder / "a.p83", bytes), LvImportSlot::kNone, mode));
            const CVunLvPosition& read = lv.positions.back();
            // The result depends on the mode alone: each of the three files has to give the same
            // bytes in OEM, and the same in ANSI.
            EXPECT_EQ(read.unit + '|' + read.description.text.shortAscii + '|' + read.description.text.longAscii,
                      mode == LvCodePageMode::DetectToOem ? AnsiToOem(expected) : expected);
        }
    }
}

TEST(Gaeb2000Import, TheDulmMarkTurnsItsAdditionsOn) {
    const std::string blocks = Block("GAEBInfo", "[_VUN_UrsprungGAEBVersion]ÖNORM[end]") +
                               Award(WithOz("Position", "1101", "[_VUN_OENormOZ]0102A[end]"));
    Receiver lv;
    // The mark stands ahead of the blocks, behind a remark line that does no harm to it.
    ASSERT_TRUE(lv.ImportBlocks("## remark\n[_VUN_DULM][end]\n" + blocks));
    EXPECT_EQ(lv.header.source.format, "DULM");
    EXPECT_EQ(lv.fileInfo.docType, LvSourceDocType::OenormB2063);
    EXPECT_EQ(lv.positionNote.text, "0102A");

    // The same blocks without the mark: the _VUN_OENormOZ value no longer arrives, and neither
    // format nor note of the previous import may linger.
    ASSERT_TRUE(lv.ImportBlocks(blocks));
    EXPECT_EQ(lv.header.source.format, "GAEB2000");
    EXPECT_EQ(lv.positionNote.text, "");
}

TEST(Gaeb2000Import, ADamagedFileIsRefusedWithTheReason) {
    Receiver lv;
    EXPECT_FALSE(lv.ImportBlocks("#begin[Vergabe]"));
    EXPECT_THAT(lv.host.Transcript(), HasSubstr("Fehler beim Lesen der Datei"));
    EXPECT_THAT(lv.host.Transcript(), HasSubstr("Zeile 3"));
}

// A level that begins with a quote is written quoted, so that it reads back as it was: the groups it implies come to
// an end, and the OZ is named.
TEST(Gaeb2000Import, AnOzWithAQuoteImpliesGroupsThatEnd) {
    // Lv has a fixed mask, so this one is built by hand, with widths 1, 2, 3 and 1.
    const std::string info =
        Block("LVInfo", Level("LVStufe", 1) + Level("LVStufe", 2) + Level("Position", 3) + Level("Index", 1));
    // The quote fills the first level and is written as '''': doubled, within quotes. In '101030
    // the rest splits into 10, 103 and 0, so two groups are implied; in the shorter ones the
    // digits fill level two, a lone 1 being padded on the left, and one group is implied.
    const std::pair<std::string, std::string> cases[] = {
        {"'1", "g'''' P''''. 1"}, {"'12", "g'''' P''''.12"}, {"'101030", "g'''' g''''.10 P''''.10.103.0"}};
    for (const auto& [oz, outline] : cases) {
        Receiver lv;
        lv.keepAsRead = true;
        ASSERT_TRUE(lv.ImportBlocks(Block("Vergabe", "[DP]83[end]" + Block("LV", info + WithOz("Position", oz)))));
        EXPECT_EQ(lv.outline, outline) << oz;
    }
}

TEST(Gaeb2000Import, AnImportThatWasBrokenOffLeavesNothingForTheNext) {
    const test::TempDir folder;
    const auto path = test::WriteFile(folder / "a.p83", Block("GAEB", Award(WithOz("Position", "1101"))));
    Receiver lv;
    // Both runs use this same driver object, so whatever the first leaves in it would show in the
    // second.
    CVunLvImpDriver& driver = *lv.GetDriver(LvImportSlot::kGaeb2000);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(driver.BeginRead(path, LvImportSlot::kGaeb2000, LvCodePageMode::DetectToAnsi));
        EXPECT_EQ(driver.GetProgress(), 0);
        ASSERT_TRUE(driver.DoReadHeader(lv.header));
        EXPECT_EQ(driver.GetProgress(), 50);
        // The position has no LVBereich around it, so the first element is the group its OZ
        // implies. Closing here leaves the inner group and the position undelivered, and the
        // second run still has to begin at 0 with the same group.
        EXPECT_EQ(driver.NextElement(), LvElement::Gruppe);
        driver.Close(false);
    }
}

}  // namespace
