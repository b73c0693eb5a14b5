/*
 * Checks how message texts are formatted, looked up and shown. A text number is resolved through
 * the tables of the application, a module or a loaded language file, its placeholders are filled
 * in, and the result goes to the scripted host as a box or, while a log is open, into the log. The
 * log and the language outlive a single test, so the fixture resets both.
 */
#include "base/messages.h"

#include <gmock/gmock.h>

#include "base/texts/language.h"
#include "log/log.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "sample_module/sample_module.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;

constexpr TextId kLibraryText{60001};
constexpr TextId kMissingFile{60002};
constexpr TextId kColours{60003};
constexpr TextId kUnknown{60004};

class Messages : public testing::Test {
protected:
    // Runs before the members are destroyed, so the language is reset while the text table and the
    // directory still exist.
    ~Messages() override {
        VunLogFileClose();
        VunResSetLanguageDll({});
    }

    const TextTable m_texts{AppTexts(), {{kMissingFile, "\"%s\" fehlt für %ld."}, {kColours, "rot;;grün;"}}};
    ScriptedHost m_host;
    test::TempDir m_dir;
};

TEST(Format, FollowsPrintf) {
    EXPECT_EQ(VunFormat("%5s|%-3s|%.2s|%c|%%", "ab", chain("c"), std::string("def"), 'x'), "   ab|c  |de|x|%");
    // Integers count as 32 bits wide, so -1 as %lu is 4294967295 even where long has 64 bits. A
    // char counts as one unsigned byte: E4, not FFFFFFE4.
    EXPECT_EQ(VunFormat("%04d|%.3ld|%lu|%#x|%02X", -5, 7, -1, 255, '\xE4'), "-005|007|4294967295|0xff|E4");
    // The half is rounded by the decimal as written, although the double nearest to 2.675 lies
    // just below it.
    EXPECT_EQ(VunFormat("%07.2f|%g", -2.675, 0.5), "-002.68|0.5");
}

TEST(Format, SurvivesATextThatDoesNotSuitItsArguments) {
    // The number satisfies %s, and the text given for %d is inserted as it is and not expanded
    // again. Unknown placeholders stay, and the last %s has no argument left and becomes empty.
    EXPECT_EQ(VunFormat("%s %d %n %1 und 5 % <%s> %", 12, "%s"), "12 %s %n %1 und 5 % <> %");
    EXPECT_EQ(VunFormat("%99999999999d", 1).Len(), 1024);
}

TEST_F(Messages, EachModuleHasItsOwnTextsInFrontOfTheBase) {
    EXPECT_EQ(SampleModuleText(Msg::ErrorCaption), "Modul - Fehler");
    EXPECT_EQ(SampleModuleText(Msg::MessageCaption), "VUN-Kavro - Meldung");
    EXPECT_EQ(SampleModuleText(kLibraryText), "aus der Bibliothek");
    EXPECT_EQ(chain(Msg::ErrorCaption), "VUN-Kavro - Fehler");
    EXPECT_EQ(VunResFindText(kLibraryText), "");

    // Inside the scope the library's text is found by a plain lookup, but a caption the
    // application already has keeps its wording.
    const TextScope scope(ThisModuleTexts());
    EXPECT_EQ(chain(Msg::ErrorCaption), "VUN-Kavro - Fehler");
    EXPECT_EQ(chain(kLibraryText), "aus der Bibliothek");
}

TEST_F(Messages, NoNumberHasTwoWordings) {
    EXPECT_THAT(BaseTexts().Conflicts(), ElementsAre());
    const TextTable rival(AppTexts(), {{kColours, "blau;"}});
    EXPECT_THAT(AppTexts().Conflicts(), ElementsAre(kColours.number));
}

TEST_F(Messages, ListsFieldsAndBlobs) {
    EXPECT_THAT(VunResStringListGet(kColours), ElementsAre("rot", "", "grün"_ansi));
    char field[4];
    // Returns the full length of the text, ten characters, although the field takes only three and
    // the end mark. The call with arguments returns the length after cutting.
    EXPECT_EQ(VunResStringGet(kColours, field), 10);
    EXPECT_EQ(VunResStringArgGet(Msg::Verbatim, field, {"too long"}), 3);
    EXPECT_STREQ(field, "too");
    const ResourceBlob blob(AppTexts(), "SCHEMA", 1, "<xs/>");
    EXPECT_EQ(VunResBlobGet("SCHEMA", 1), "<xs/>");
}

TEST_F(Messages, AKeptLanguageOverridesWhatItHas) {
    // Numbers before any section are for the application, those under [sample] for that module. An
    // empty entry such as 9612 keeps the built-in text, and a line with a semicolon in front is
    // skipped.
    const auto path = test::WriteFile(m_dir / "français.txt",
                                      "\uFEFF9611=Défaut\\n\r\n9612=\r\n;9991=x\r\n[sample]\r\n60001=Library\r\n");
    VunResSaveLanguageInRegistry("fr", path);
    VunResLoadLanguageFromRegistry();
    EXPECT_EQ(chain(Msg::ErrorCaption), "Défaut\n"_ansi);
    EXPECT_EQ(chain(Msg::MessageCaption), "VUN-Kavro - Meldung");
    EXPECT_EQ(SampleModuleText(kLibraryText), "Library");
    EXPECT_EQ(SampleModuleText(Msg::ErrorCaption), "Modul - Fehler");

    EXPECT_FALSE(VunResSetLanguageDll(m_dir / "none"));
    ASSERT_EQ(m_host.messages.size(), 1U);
    // The failed load leaves the earlier language in force, so even its error box has the French
    // caption.
    EXPECT_EQ(m_host.messages[0].caption, "Défaut\n"_ansi);
    EXPECT_THAT(m_host.Transcript(), testing::StartsWith("Fehler beim Laden der Bibliotheksdatei"));
}

TEST_F(Messages, BoxesShowUmlautsAndReturnTheAnswer) {
    VunMsgError(kMissingFile, std::filesystem::path("Łódź Straße.txt"), 3);
    // Letters missing from the ANSI code page fall back to their base letter, while ó and ß are
    // kept.
    EXPECT_EQ(m_host.Transcript(), "\"Lódz Straße.txt\" fehlt für 3.");
    EXPECT_EQ(m_host.messages[0].caption, "VUN-Kavro - Fehler");

    m_host.answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Cancel, MessageAnswer::Ok};
    EXPECT_FALSE(VunMsgYesNo(kColours));
    EXPECT_EQ(VunMsgYesNoCancel(kColours), YesNoCancel::Cancel);
    EXPECT_FALSE(VunMsgOkCancel(kColours));
    EXPECT_TRUE(VunMsgOkCancel(Msg::Verbatim, chain('x', 2000)));
    EXPECT_EQ(m_host.messages.back().text.size(), 1024U);
}

TEST_F(Messages, AMissingTextIsReportedOnce) {
    EXPECT_TRUE(VunMsgYesNo(kUnknown));
    EXPECT_EQ(m_host.Transcript(), "String-Resource zur Nr.60004 nicht gefunden!");
}

TEST_F(Messages, ALoggerTakesWarningsAsErrorsAndAnswersYes) {
    VunLogFileMemInit();
    // This answer must stay unused: with a log open the question is answered Yes without asking
    // the host.
    m_host.answers = {MessageAnswer::No};
    EXPECT_TRUE(VunMsgYesNo(Msg::Verbatim, "Weiter?"));
    VunMsgOk(Msg::Verbatim, "Achtung");
    VunMsgMemError();
    EXPECT_EQ(VunLogFileGetError(), "W: VUN-Kavro - Meldung: Weiter?");
    EXPECT_EQ(VunLogFileGetError(), "E: VUN-Kavro - Meldung: Achtung");
    EXPECT_EQ(VunLogFileGetError(), "E: Zuwenig Speicher!");
    EXPECT_TRUE(m_host.messages.empty());
}

}  // namespace
