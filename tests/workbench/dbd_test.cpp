// Positions of the DBD catalogue component in the scanned text, through a stand-in for the component.
#include <gmock/gmock.h>

#include "base/files/profile.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/started_app.h"
#include "workbench/dbd/dbd_catalog.h"
#include "workbench/dbd/dbd_insert.h"
#include "workbench/view/scan_view.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(DbdText, WrapsAtBreakCharactersAndKeepsAllButBlanks) {
    const struct {
        std::string text;
        int column;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Stahlbeton-decke, C25/30 bewehrt", 20, 12, {"Stahlbeton-", "decke, C25/", "30 bewehrt"}},
        {"Mauerwerk  aus Ziegeln", 20, 10, {"Mauerwerk", "aus Ziegeln"}},
        {"Erste Zeile\r\nzweite\n\ndritte", 20, 30, {"Erste Zeile", "zweite", "", "dritte"}},
        // Without a break character only the last column cuts.
        {std::string(300, 'a'), 20, 30, {std::string(237, 'a'), std::string(63, 'a')}},
        {std::string(250, 'a') + " b", 1, 30, {std::string(250, 'a'), "b"}},
        {std::string(256, '-') + "x", 1, 300, {std::string(256, '-'), "x"}},
    };
    for (const auto& [text, column, width, lines] : cases) {
        EXPECT_EQ(WrapDbdText(text, column, width), lines) << text.substr(0, 40);
    }
}

TEST(DbdText, TheHeadLinePutsEachPartInTheColumnsOfTheFormat) {
    const ScanFormRecord format = DbdFormat();
    const std::string head = DbdHeadLine(format, "01.02.0030", 12.5, "m2", 10.0);
    EXPECT_EQ(head, "01.02.0030         12,500  m2" + std::string(21, ' ') + "Ep:  10,000  Gp:  125,00  ");
    EXPECT_EQ(head.find("12,500"), 19U);
    EXPECT_EQ(head.find("Ep:"), 50U);

    // An OZ that reaches the quantity's column pushes it on.
    EXPECT_EQ(DbdHeadLine(format, std::string(20, '1'), 1234.5, "", std::nullopt),
              std::string(20, '1') + "  1.234,500  ----");
    EXPECT_EQ(DbdHeadLine(format, "1", std::nullopt, "St", 2.5),
              "1" + std::string(18, ' ') + "    St" + std::string(25, ' ') + "Ep:  2,500  Gp:  ");
}

TEST(DbdFormat, HoldsTheColumnsOfTheInsertedLines) {
    const ScanFormRecord format = DbdFormat();
    EXPECT_EQ(std::string_view(format.name), "Kavro DBD");
    EXPECT_EQ(format.ozLast, 19);
    EXPECT_TRUE(format.QuantityAndUnitTogether());
    EXPECT_EQ(format.formatOptions & 0x18, 0x18);
    EXPECT_EQ(std::string_view(format.kindText[4]), "*** Textposition");
    EXPECT_EQ(format.kindCode[3], ScanPositionKind::BedarfMitGB);
    EXPECT_EQ(format.kindOptions[2], 0x000E);
    EXPECT_EQ(std::string_view(format.ignoreText[0]), "VUN LV-Info:");
    EXPECT_EQ(format.ignoreOptions[0], 0x0302);
    EXPECT_EQ(std::string_view(format.priceTextBeforeEp), "Ep:");
    EXPECT_EQ(format.priceTextFlags[0], 0x0020);
    EXPECT_EQ(std::string_view(format.priceTextAfterEp), "Gp:");
}

class DbdInsertion : public testing::Test {
protected:
    DbdInsertion() {
        VunProfilePutString("DBD-Test", "Erstellen", "1", m_profile);
        VunProfilePutString("DBD-Test", "Kurztext", "Mauerwerk der Innenwände", m_profile);
        VunProfilePutString("DBD-Test", "Langtext", "Kalksandstein\\nDicke 17,5 cm", m_profile);
        VunProfilePutString("DBD-Test", "Einheit", "m2", m_profile);
        VunProfilePutString("DBD-Test", "Menge", "12.5", m_profile);
        VunProfilePutString("DBD-Test", "Ep", "10", m_profile);
    }

    static std::optional<DbdInput> Accept(const DbdInput& proposal) {
        return DbdInput{.oz = "  01.02.0030 ", .quantity = proposal.quantity};
    }

    ScanAppParts Parts() const {
        ScanAppParts parts;
        parts.dbdFolder = test::BuildPath("tests/dbd");
        return parts;
    }

    test::StartedApp m_started{Parts()};
    fs::path m_profile = m_started.app.GetUserIni();
    DbdCatalogBinding& m_catalog = m_started.app.GetDbdCatalog();
};

TEST_F(DbdInsertion, MakesTheFormatApartFromTheCurrentOne) {
    CScanDoc& document = m_started.Doc();
    ASSERT_TRUE(document.LoadFormatByName("E2P"));
    document.Format().Record().ozLast = 12;
    document.Format().SetModified();
    const ScanFormRecord before = document.Format().Record();
    ScanView view(document);
    const CDBD insertion(view, m_catalog);
    EXPECT_EQ(document.Format().Record(), before);
    EXPECT_TRUE(document.Format().IsModified());
    ScanFormRecord stored;
    stored.name = "Kavro DBD";
    ASSERT_TRUE(m_started.app.FormatDatabase().ReadFormat(stored));
    EXPECT_EQ(stored, DbdFormat());
}

TEST_F(DbdInsertion, InsertsBeforeTheNextPositionAndMarksTheShortText) {
    const std::string text = std::string(19, ' ') + "Text\n";
    ASSERT_TRUE(m_started.Open("01.01.0010         1,000  St\n" + text + "01.01.0020         2,000  St\n"));
    CScanDoc& document = m_started.Doc();
    ScanView view(document);
    CDBD insertion(view, m_catalog);
    ASSERT_TRUE(document.LoadFormatByName("Kavro DBD"));
    view.SetCaret(5, 2);
    ASSERT_TRUE(insertion.InsertPosition(nullptr, Accept));
    EXPECT_EQ(m_started.Text(), "01.01.0010         1,000  St\n" + text +
                                    "01.02.0030         12,500  m2                     Ep:  10,000  Gp:  125,00  \n" +
                                    std::string(19, ' ') + std::string("Mauerwerk der Innenwände\n"_ansi) +
                                    std::string(19, ' ') + "Kalksandstein\n" + std::string(19, ' ') +
                                    "Dicke 17,5 cm\n\n01.01.0020         2,000  St\n");
    EXPECT_EQ(view.Caret().Line(), 3);
    const ScanLineRecord& shortText = *document.GetLine(4);
    EXPECT_EQ(shortText.marks[19], ScanMarkCode::KurztextGenerated);
    EXPECT_FALSE(IsFixed(document.GetLine(5)->marks[19]));
    EXPECT_TRUE(document.IsIdle());
    EXPECT_EQ(m_started.host.Transcript(), "");
}

// Text columns that lie wholly among the OZ columns hold no text that is read as the position's: the texts go behind
// the OZ columns, and the user is told.
TEST_F(DbdInsertion, TextColumnsAmongTheOzColumnsAreNamedAndTheTextsGoBehindThem) {
    ASSERT_TRUE(m_started.Open("x\n"));
    CScanDoc& document = m_started.Doc();
    ScanView view(document);
    CDBD insertion(view, m_catalog);
    ASSERT_TRUE(document.LoadFormatByName("Kavro DBD"));
    document.Format().Record().ozLast = 35;
    document.Format().Record().textLast = 30;
    view.SetCaret(1, 1);
    ASSERT_TRUE(insertion.InsertPosition(nullptr, Accept));
    EXPECT_THAT(m_started.host.Transcript(), HasSubstr("Die Textspalten des Formats liegen in den Spalten der "
                                                       "Ordnungszahlen."));
    EXPECT_THAT(m_started.Text(), HasSubstr("\n" + std::string(35, ' ') + "Kalksandstein\n"));
}

TEST_F(DbdInsertion, AFormatWithoutPricesWarnsUntilTheUserSaysNoMore) {
    ScanView view(m_started.Doc());
    ASSERT_TRUE(m_started.Open("x\n"));
    m_started.Doc().LoadFormatByName("E2P");
    m_started.Doc().Format().Record().priceFirst = 0;
    CDBD insertion(view, m_catalog);
    m_started.host.answers = {MessageAnswer::No};
    EXPECT_FALSE(insertion.InsertPosition(nullptr, Accept));
    EXPECT_THAT(m_started.host.Transcript(), HasSubstr("bessere Ergebnisse erzielt"));
    EXPECT_EQ(m_started.Text(), "x\n");

    m_started.host.messages.clear();
    m_started.host.tickDoNotShowAgain = true;
    EXPECT_TRUE(insertion.InsertPosition(nullptr, Accept));
    EXPECT_EQ(VunProfileGetString("DBD", "OhneWarnung", {}, m_profile), "1");
    m_started.host.messages.clear();
    EXPECT_FALSE(insertion.InsertPosition(nullptr, [](const DbdInput&) { return std::optional<DbdInput>(); }));
    EXPECT_EQ(m_started.host.Transcript(), "");
    EXPECT_EQ(m_started.Doc().GetLineCount(), 1 + 5);
}

TEST_F(DbdInsertion, AComponentThatIsMissingOrNotInstalledInsertsNothing) {
    VunProfilePutString("DBD-Test", "Installiert", "0", m_profile);
    EXPECT_FALSE(m_catalog.IsAvailable());
    EXPECT_FALSE(m_catalog.IsLoaded());
    EXPECT_EQ(m_started.host.Transcript(), "");
    VunProfilePutString("DBD-Test", "Installiert", "1", m_profile);
    EXPECT_EQ(m_catalog.SelectCatalog(nullptr), 41);
    EXPECT_EQ(m_catalog.SelectCatalog(nullptr), 42);

    const test::TempDir folder;
    DbdCatalogBinding missing(m_profile, folder.Path());
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_THAT(m_started.host.Transcript(), testing::StartsWith("VUN-Komponente VunDbd ist nicht installiert"));
    // As delivered the installation names no page of the maker: the box sends the user to the help's page on it.
    EXPECT_THAT(m_started.host.Transcript(), HasSubstr("Informationen zur Komponente finden Sie unter file://" +
                                                       fs::absolute(m_started.app.GetHelpPath()).string() + "#dbd"));
    m_started.host.messages.clear();
    VunProfilePutString("Hersteller", "Mail", "dbd@vun.example", m_started.app.GetProgramIni());
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_THAT(m_started.host.Transcript(), HasSubstr("Kontakt: dbd@vun.example"));

    // The component's own profile names its folder; an empty name means that it is not installed.
    m_started.host.messages.clear();
    test::WriteFile(folder / "VunDbd.ini", "[System]\r\nDirVunDbd=" + test::BuildPath("tests/dbd").string() + "\r\n");
    DbdCatalogBinding named(m_profile, folder.Path());
    EXPECT_TRUE(named.IsAvailable());
    test::WriteFile(folder / "VunDbd.ini", "[System]\r\nDirVunDbd=\r\n");
    DbdCatalogBinding empty(m_profile, folder.Path());
    EXPECT_FALSE(empty.IsAvailable());
    EXPECT_THAT(m_started.host.Transcript(), HasSubstr("nicht installiert"));
}

}  // namespace
