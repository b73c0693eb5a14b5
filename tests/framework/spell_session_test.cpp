/*
 * Drives a spelling session with scripted text and records where it stops and what it wants
 * replaced. PieceSession supplies the text piece by piece through GetCheckText, and CheckNext
 * returns 0 at each questionable word and 1 once nothing is left. Tests change word lists, options
 * or dictionaries between those calls. Most need an installed German dictionary and are skipped
 * without one; the last test also covers the case where none can be loaded.
 */
#include "framework/spell/spell_session.h"

#include <gmock/gmock.h>

#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;

bool HaveGerman() {
    return std::filesystem::exists(CVunSpellSession::GetDictionaryFolder() / "de_DE.dic");
}

// Checks the pieces in turn and records what it is asked to show and replace.
class PieceSession : public CVunSpellSession {
public:
    explicit PieceSession(std::vector<std::string> pieces, const std::filesystem::path& dictionary = {})
        : CVunSpellSession(dictionary, true, true), m_pieces(std::move(pieces)) {}

    // The words it stops at, until the text is done.
    std::vector<std::string> Stops() {
        // The session works in the ANSI code page, so words are converted to UTF-8 for comparison.
        // An unloaded session also gives an empty list, because CheckNext then returns 1 at once.
        std::vector<std::string> words;
        while (CheckNext() == 0) {
            words.push_back(AnsiToUtf8(GetCurrentWord()));
        }
        return words;
    }

    // Gets one entry for each request for text, including the last one, which is answered with
    // null.
    std::vector<bool> startFlags;
    std::vector<std::string> replaced;

protected:
    const char* GetCheckText(bool startAtCursor) override {
        startFlags.push_back(startAtCursor);
        // The pointer refers to a string in m_pieces, which is not changed after construction, so
        // it stays valid while the session works on the piece. Null ends the text.
        return m_next < m_pieces.size() ? m_pieces[m_next++].c_str() : nullptr;
    }
    bool ReplaceWord(std::string_view replacement, int position, int length) override {
        // Records, for example, "Mauerwerk@13+8": new word, position and length of the old word.
        // The piece itself is left unchanged, so any shift in later positions is the session's own
        // reckoning.
        replaced.push_back(std::string(replacement) + '@' + std::to_string(position) + '+' + std::to_string(length));
        return true;
    }

private:
    std::vector<std::string> m_pieces;
    std::size_t m_next = 0;
};

class SpellSessionTest : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveGerman()) {
            // Skipping in SetUp keeps the test body from running at all.
            GTEST_SKIP() << "no German dictionary";
        }
    }
    ScriptedHost host;
};

TEST_F(SpellSessionTest, StopsAtUnknownWordsOnly) {
    // A hyphen at a line end joins both halves, even with blanks around the break, so "betondecke"
    // passes as part of a compound. An empty line between them prevents the joining, and the
    // second half is then checked alone. If a joined word is wrong, only its faulty part is
    // reported. A repeated mistake stops the check each time.
    const struct {
        const char* text;
        std::vector<std::string> stops;
    } cases[] = {
        {"Eine Stahl-\r\nbetondecke auf Mauerwerk.", {}},
        {"Eine Stahl- \r\n   betondecke", {}},
        {"Mauer-\r\nwerk und Ziegel-\r\nmauer", {}},
        {"Stahl-\r\nbetondekce", {"betondekce"}},
        {"Stahl-\r\n\r\nbetondecke", {"betondecke"}},
        {"bzw. usw. ca. 12 Stück, 3mal", {}},
        {"Mauerwek und Mauerwek", {"Mauerwek", "Mauerwek"}},
        {"die mauerwerk", {"mauerwerk"}},
        {"Grösse und Größe", {"Grösse"}},
    };
    for (const auto& [text, stops] : cases) {
        SCOPED_TRACE(text);
        PieceSession session({Utf8ToAnsi(text)});
        ASSERT_TRUE(session.IsLoaded());
        EXPECT_EQ(session.Stops(), stops);
    }
}

TEST_F(SpellSessionTest, PassesStartAtCursorOnlyForTheFirstPiece) {
    PieceSession session({"Mauerwek", "", "Haus Mauerwek"});
    session.SetStartAtCursor(true);
    EXPECT_EQ(session.Stops(), std::vector<std::string>({"Mauerwek", "Mauerwek"}));
    // Three pieces cause four requests, the last one answered with null. The empty piece is passed
    // over without ending the check.
    EXPECT_THAT(session.startFlags, ElementsAre(true, false, false, false));
    EXPECT_EQ(session.CheckNext(), 1);
}

TEST_F(SpellSessionTest, ReplacesAlwaysWithoutStopping) {
    PieceSession session({"Mauerwek und Mauerwek, Mauerwek."});
    ASSERT_EQ(session.CheckNext(), 0);
    EXPECT_EQ(session.Position(), 0);
    ASSERT_TRUE(session.AddToSessionList(CVunSpellSession::kReplaceList, "Mauerwek", "Mauerwerk"));
    // The word the session has stopped at stays as it is; only later ones are replaced. They stand
    // at 13 and 23, but the first replacement is one letter longer (9 for 8), so the second is
    // reported at 24.
    EXPECT_EQ(session.CheckNext(), 1);
    // The shift counts the longer words before each.
    EXPECT_THAT(session.replaced, ElementsAre("Mauerwerk@13+8", "Mauerwerk@24+8"));
    // An entry in the replace list needs a replacement, otherwise it is refused and the reason is
    // kept in LastError.
    EXPECT_FALSE(session.AddToSessionList(CVunSpellSession::kReplaceList, "Mauerwek"));
    EXPECT_EQ(session.LastError(), CVunSpellSession::kNoReplacement);
}

TEST_F(SpellSessionTest, IgnoredWordsAndOptions) {
    PieceSession session({"Mauerwek 3mal 4x4 Mauerwek"});
    ASSERT_EQ(session.CheckNext(), 0);
    // The list takes effect for the rest of the text, so the second "Mauerwek" no longer stops the
    // check. "3mal" and "4x4" pass under the initial options.
    session.AddToSessionList(CVunSpellSession::kIgnoreList, "Mauerwek");
    EXPECT_EQ(session.CheckNext(), 1);

    EXPECT_EQ(session.VerifyWord("3mal"), CVunSpellSession::kCorrect);
    // This option alone turns "3mal" from correct into an error. A noun written in lower case is
    // reported as a capitalisation error with it set.
    session.SetOptions(CVunSpellSession::kCheckNumeralStart);
    EXPECT_EQ(session.VerifyWord("3mal"), CVunSpellSession::kStartsWithNumeral);
    EXPECT_EQ(session.VerifyWord("Mauerwerk"), CVunSpellSession::kCorrect);
    EXPECT_EQ(session.VerifyWord("mauerwerk"), CVunSpellSession::kCapitalisation);
}

TEST_F(SpellSessionTest, SuggestionsFillTheListAndNoMore) {
    PieceSession session({"Mauerwek Xqzvw"});
    ASSERT_EQ(session.CheckNext(), 0);
    // The size of the vector is the number of suggestions wanted; Suggest fills the slots and does
    // not resize it.
    std::vector<chain> two(2);
    session.Suggest(two);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], "Mauerwerk");

    std::vector<chain> many(20);
    session.Suggest(many);
    EXPECT_EQ(many[0], "Mauerwerk");
    // Twenty slots are more than the suggestions found, and the spare ones repeat the last
    // suggestion.
    EXPECT_EQ(many.back(), many[many.size() - 2]) << "the last suggestion repeats";

    ASSERT_EQ(session.CheckNext(), 0);
    ASSERT_EQ(session.GetCurrentWord(), "Xqzvw");
    // Filled with "x" beforehand so that untouched slots would show. Whether the dictionary offers
    // anything for this word is left open; if the first slot is empty, all must be.
    std::vector<chain> none(5, "x");
    session.Suggest(none);
    if (none[0].IsEmpty()) {
        EXPECT_THAT(none, testing::Each(chain()));
    }
}

TEST_F(SpellSessionTest, UserDictionaryKeepsItsWords) {
    test::TempDir folder;
    const auto path = folder / "eigene.dic";
    // Supplies the answer in case selecting a dictionary that does not exist yet raises a
    // question.
    host.answers = {MessageAnswer::Yes};
    {
        PieceSession session({"Kavrowort"});
        ASSERT_TRUE(session.SelectUserDict(path)) << host.Transcript();
        EXPECT_TRUE(session.AddWord("Kavrowort"));
        EXPECT_TRUE(session.AddWord(Utf8ToAnsi("Fußpfette")));
        EXPECT_EQ(session.Stops(), std::vector<std::string>());
        EXPECT_FALSE(CVunSpellSession::IsUnregistered(path));
    }
    // Read after the session has ended. Each word takes one line ending in CR LF, and the sharp s
    // is the single byte DF of the ANSI code page. The escape ends before "p", which is not a hex
    // digit.
    EXPECT_EQ(test::ReadFile(path), "Kavrowort\r\nFu\xDFpfette\r\n");
    PieceSession again({"Kavrowort Mauerwek"}, path);
    EXPECT_EQ(again.GetUserDictSize(), 2);
    EXPECT_TRUE(again.DeleteWord("Kavrowort"));
    EXPECT_FALSE(again.DeleteWord("Kavrowort"));
    EXPECT_EQ(again.Stops(), std::vector<std::string>({"Kavrowort", "Mauerwek"}));
    // The session is still alive here, so the deletion must already have reached the file.
    EXPECT_EQ(test::ReadFile(path), "Fu\xDFpfette\r\n");
}

TEST(SpellSessionLoadTest, WithoutMainDictionaryNothingIsChecked) {
    ScriptedHost host;
    test::TempDir empty;
    // The folder is a static setting shared by all sessions in the process. It is restored below,
    // or later sessions would look in the empty folder.
    const std::filesystem::path installed = CVunSpellSession::GetDictionaryFolder();
    CVunSpellSession::SetDictionaryFolder(empty.Path());
    {
        CVunSpellSession session({}, true, true);
        EXPECT_FALSE(session.IsLoaded());
        // The same value as at the end of a text; only LastError tells that there is no dictionary
        // behind the session.
        EXPECT_EQ(session.CheckNext(), 1);
        EXPECT_EQ(session.LastError(), CVunSpellSession::kNoSession);
        EXPECT_EQ(session.VerifyWord("Haus"), -1);
    }
    CVunSpellSession::SetDictionaryFolder(installed);
    // The failed load is reported once, and the calls made on the session afterwards add no
    // further message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_THAT(host.Transcript(), testing::HasSubstr("Das Hauptwörterbuch"));

    // A session without a text of its own ends at once.
    if (HaveGerman()) {
        CVunSpellSession session({}, false, true);
        ASSERT_TRUE(session.IsLoaded());
        EXPECT_EQ(session.CheckNext(), 1);
    }
}

}  // namespace
