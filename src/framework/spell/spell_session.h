// A spell-checking session: the German main dictionary, one user dictionary of plain words, the session's lists of
// words to ignore and to replace, and a walk through text pieces that the application hands over one after another.
// The application derives from it for the pieces and for showing and replacing words in its document.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "base/texts/text_table.h"

class Speller;

class CVunSpellSession {
public:
    // The status of a word, or of the first word of a text that is not correct.
    enum Status : int {
        kCorrect = 0,
        kUnknown = 1,
        kReplaceAlways = 2,
        kReplaceOnce = 3,
        kCapitalisation = 5,
        kAbbreviation = 6,
        kMoreSuggestions = 9,
        kStartsWithNumeral = 14,
    };

    // The session's own lists.
    static constexpr unsigned kIgnoreList = 65534;
    static constexpr unsigned kReplaceList = 65533;

    // Option bits.
    static constexpr unsigned kIgnoreWithDigits = 4;
    static constexpr unsigned kCheckNumeralStart = 2048;

    // Error codes beside the speller's own.
    static constexpr int kBadArgument = 1;
    static constexpr int kNoSession = 33026;
    static constexpr int kNoReplacement = 36353;

    static constexpr int kGerman = 1031;

    // An empty path opens the one of the profile, and an empty one there none.
    CVunSpellSession(const std::filesystem::path& userDictionary, bool showMessages, bool loadNow);
    virtual ~CVunSpellSession();
    CVunSpellSession(const CVunSpellSession&) = delete;
    CVunSpellSession& operator=(const CVunSpellSession&) = delete;

    // The main dictionary of the language: /usr/share/hunspell/<locale>.aff and .dic, or one given for tests.
    static void SetDictionaryFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& GetDictionaryFolder();

    bool Load();
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // 1 when the text is exhausted, 0 when it stopped at a word.
    int CheckNext();
    const chain& GetCurrentWord() const { return m_currentWord; }
    int Position() const { return m_position; }
    int WordLength() const { return m_wordLength; }
    int Shift() const { return m_shift; }
    void AddShift(int difference) { m_shift += difference; }
    // For the correction dialog.
    bool DoReplaceWord(std::string_view replacement, int position, int length) {
        return ReplaceWord(replacement, position, length);
    }

    // Fills the whole list: the suggestions first, then repeats of the last one (empty texts when there is none).
    void Suggest(std::vector<chain>& list);
    // A Status, or -1 without a session.
    int VerifyWord(std::string_view word);

    bool AddToSessionList(unsigned list, std::string_view word, std::string_view replacement = {});
    bool AddWord(std::string_view word);
    bool DeleteWord(std::string_view word);
    bool HasUserDict() const { return !m_userDictPath.empty(); }
    const std::filesystem::path& UserDictPath() const { return m_userDictPath; }
    int GetUserDictSize() const;
    const std::vector<chain>& GetUserDictWords() const { return m_userWords; }
    bool SelectUserDict(const std::filesystem::path& path);

    // The user dictionaries that were ever chosen, in the order of their choice.
    static std::vector<std::filesystem::path> GetRegisteredDicts();
    static bool IsUnregistered(const std::filesystem::path& path);

    unsigned GetOptions() const { return m_options; }
    bool SetOptions(unsigned bits);
    void LoadOptions();
    void SaveOptions() const;
    bool StartAtCursor() const { return m_startAtCursor; }
    void SetStartAtCursor(bool start) { m_startAtCursor = start; }
    bool OptionsChanged() const { return m_optionsChanged; }
    void SetOptionsChanged(bool changed) { m_optionsChanged = changed; }

    struct Version {
        int major = 0;
        int minor = 0;
        int vendor = 0;
    };
    static Version GetVersion();
    int Language() const { return m_language; }
    std::filesystem::path MainDictionaryPath() const;
    std::filesystem::path EnginePath() const;

    int LastError() const { return m_lastError; }
    const chain& LastErrorText() const { return m_lastErrorText; }

protected:
    // The next piece to check, or null when the text is done. On the first call the argument is the user's choice to
    // start at the cursor, later false. The piece stays the application's until the next call.
    virtual const char* GetCheckText(bool startAtCursor);
    // Replaces the characters at position and length (counted with the shift) in the document.
    virtual bool ReplaceWord(std::string_view replacement, int position, int length);
    virtual void ShowWord(int position, int length);

private:
    struct Finding {
        int offset = 0;
        int length = 0;
        int status = kCorrect;
        chain replacement;
    };

    Finding CheckText(std::string_view text) const;
    int WordStatus(std::string_view word, chain* replacement) const;
    bool Spells(std::string_view word) const;
    bool OpenUserDict(const std::filesystem::path& path, bool create);
    bool SaveUserDict();
    void Error(int code, TextId message, std::string_view argument = {});
    bool NoSession();

    std::unique_ptr<Speller> m_speller;
    bool m_loaded = false;
    bool m_optionsChanged = false;
    bool m_showMessages;
    bool m_startAtCursor = false;
    bool m_started = false;
    unsigned m_options = 1;
    int m_language = kGerman;
    int m_lastError = 0;
    unsigned m_lastErrorNumber = 0;
    chain m_lastErrorText;

    std::filesystem::path m_userDictPath;
    std::vector<chain> m_userWords;
    std::set<chain> m_ignored;
    std::map<chain, chain> m_replacements;

    chain m_currentWord;
    const char* m_text = nullptr;  // into the current piece
    int m_position = 0;
    int m_wordLength = 0;
    int m_shift = 0;
};
