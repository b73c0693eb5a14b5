/*
 * Checks ANSI text against the German Hunspell dictionary, the user's words and the session's
 * lists. Load must succeed first: it creates m_speller, without which the checking and editing
 * calls fail through NoSession. CheckNext fetches pieces from the derived class, CheckText finds
 * the first word in a piece that is not correct, and WordStatus grades it; the next CheckNext goes
 * on behind the reported word. m_text and m_position advance together over the unchanged piece,
 * while m_shift carries the length differences of replacements. Changes to the user dictionary are
 * written at once and undone in memory if writing fails.
 */
#include "framework/spell/spell_session.h"

#include <algorithm>
#include <cstring>

#include "base/messages.h"
#include "framework/app/app.h"
#include "framework/spell/spell_texts.h"
#include "framework/spell/speller.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "platform/os/safe_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSection = "Rechtschreibung";
constexpr std::string_view kRegisteredKey = "Software\\VUN\\Rechtschreibung\\Benutzerwoerterbuecher";

// One folder for all sessions. A change takes effect at the next Load that creates a speller; one
// already loaded keeps its files.
fs::path& DictionaryFolder() {
    static fs::path folder = "/usr/share/hunspell";
    return folder;
}

// Loaded with the first session that checks, and kept.
MakeSpeller* SpellerMaker() {
    // The result of the first lookup stays, null included.
    static MakeSpeller* const make = os::LoadFunction<MakeSpeller>(os::LibraryFolder() / kSpellerLibrary, kMakeSpeller);
    return make;
}

// Only German has a main dictionary.
std::string_view LocaleOf(int language) {
    // An empty locale leads to an empty dictionary path, on which Load fails and names the
    // language number.
    return language == CVunSpellSession::kGerman ? "de_DE" : "";
}

bool IsWordChar(char c) {
    return IsAnsiAlnum(c);
}

// The blanks that may stand around a line break between the parts of a divided word.
bool IsJoinBlank(char c) {
    // Where char is signed, this byte reads as -96, so without the cast the comparison with 160
    // would never hold.
    return c == '\b' || c == ' ' || c == static_cast<char>(160);
}

// A word runs over letters and digits, and over a hyphen or an apostrophe between them.
std::size_t WordEnd(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size()) {
        if (IsWordChar(text[end])) {
            ++end;
        } else if ((text[end] == '-' || text[end] == '\'') && end + 1 < text.size() && IsWordChar(text[end + 1])) {
            // The character after the joint is already known to belong to the word. "geht's." ends
            // at 6, before the point; "Haus- und" ends at 4, because a blank follows the hyphen.
            end += 2;
        } else {
            break;
        }
    }
    return end;
}

CVunApp* App() {
    return CVunApp::Current();
}

int ProfileInt(std::string_view key, int defaultValue) {
    // Without an application the defaults apply, so a session can run on its own.
    return App() ? App()->GetProfileInt(kSection, key, defaultValue) : defaultValue;
}

}  // namespace

CVunSpellSession::CVunSpellSession(const fs::path& userDictionary, bool showMessages, bool loadNow)
    : m_showMessages(showMessages), m_language(ProfileInt("Sprache", kGerman)) {
    // Load does not open a user dictionary itself, so with loadNow false the given path is not
    // used.
    if (loadNow && Load()) {
        fs::path path = userDictionary;
        if (path.empty() && App()) {
            path = App()->GetProfilePath(kSection, "Woerterbuch");
        }
        if (!path.empty()) {
            // Not created here: a missing file is reported as an error.
            OpenUserDict(path, false);
        }
    }
}

CVunSpellSession::~CVunSpellSession() {
    // The language is written back below, but the options are not; they need a call of
    // SaveOptions.
    Unload();
    if (App()) {
        App()->WriteProfileInt(kSection, "Sprache", m_language);
    }
}

void CVunSpellSession::SetDictionaryFolder(const fs::path& folder) {
    DictionaryFolder() = folder;
}

const fs::path& CVunSpellSession::GetDictionaryFolder() {
    return DictionaryFolder();
}

fs::path CVunSpellSession::MainDictionaryPath() const {
    const std::string_view locale = LocaleOf(m_language);
    return locale.empty() ? fs::path() : DictionaryFolder() / (std::string(locale) + ".dic");
}

fs::path CVunSpellSession::EnginePath() const {
    return DictionaryFolder();
}

// Does nothing when already loaded, so a new folder needs Unload first. On failure the session
// stays unloaded and the error is recorded.
bool CVunSpellSession::Load() {
    if (m_loaded) {
        return true;
    }
    const fs::path dictionary = MainDictionaryPath();
    fs::path affixes = dictionary;
    affixes.replace_extension(".aff");
    std::error_code error;
    // Both files are needed. The overloads with an error code do not throw, and a failed query
    // counts as a missing file.
    if (dictionary.empty() || !fs::is_regular_file(dictionary, error) || !fs::is_regular_file(affixes, error)) {
        Error(kBadArgument, SpellMsg::CannotOpenMainDict,
              dictionary.empty() ? chain(m_language) : chain(dictionary.string()));
        return false;
    }
    MakeSpeller* const make = SpellerMaker();
    if (!make) {
        Error(kBadArgument, SpellMsg::CannotOpenEngine, kSpellerLibrary);
        return false;
    }
    m_speller = make(affixes.c_str(), dictionary.c_str());
    m_loaded = true;
    // Only after m_speller is set, because SetOptions refuses to work without it.
    LoadOptions();
    return true;
}

// Drops only the speller. The user words, the session lists and the place in the text survive
// until the next Load.
void CVunSpellSession::Unload() {
    m_speller.reset();
    m_loaded = false;
}

void CVunSpellSession::Error(int code, TextId message, std::string_view argument) {
    m_lastError = code;
    m_lastErrorNumber = message.number;
    // Stored even when messages are off, so that LastErrorText can be asked in either case.
    m_lastErrorText = VunFormat(chain(message), argument);
    if (m_showMessages) {
        VunMsgError(message, argument);
    }
}

// True when there is no speller. It records the code only: no message appears and the last error
// text stays as it was. Whatever reaches m_speller has to ask this first.
bool CVunSpellSession::NoSession() {
    if (m_speller) {
        return false;
    }
    m_lastError = kNoSession;
    return true;
}

// ---- Checking ----

bool CVunSpellSession::Spells(std::string_view word) const {
    // User words match byte for byte, including case, in the ANSI code page. Only the main
    // dictionary needs UTF-8.
    if (std::find(m_userWords.begin(), m_userWords.end(), chain(word)) != m_userWords.end()) {
        return true;
    }
    return m_speller->Spells(AnsiToUtf8(word));
}

// The order of the tests decides: the session's lists come before the digit rules, and those
// before the dictionaries. The word must not be empty, since its first character is read.
int CVunSpellSession::WordStatus(std::string_view word, chain* replacement) const {
    if (m_ignored.contains(chain(word))) {
        return kCorrect;
    }
    if (const auto found = m_replacements.find(chain(word)); found != m_replacements.end()) {
        if (replacement) {
            *replacement = found->second;
        }
        return kReplaceAlways;
    }
    if (std::any_of(word.begin(), word.end(), IsDigit)) {
        if (m_options & kIgnoreWithDigits) {
            return kCorrect;
        }
        // Reached only when words with digits are not ignored. "3fach" is then judged by its first
        // character alone and never looked up, while "A4" goes on to the dictionaries.
        if (IsDigit(word.front())) {
            return m_options & kCheckNumeralStart ? kStartsWithNumeral : kCorrect;
        }
    }
    if (Spells(word)) {
        return kCorrect;
    }
    std::string_view bare = word;
    // The point may belong to the sentence, so "Haus." is tried again as "Haus". The size test
    // keeps a lone point from leaving an empty word for front() below.
    if (bare.size() > 1 && bare.back() == '.') {
        bare.remove_suffix(1);
        if (Spells(bare)) {
            return kCorrect;
        }
    }
    // "haus" is reported as a matter of capitals if "Haus" is known. This works on the word
    // without its point.
    if (IsAnsiLower(bare.front())) {
        std::string capitalised(bare);
        capitalised.front() = AnsiUpper(capitalised.front());
        if (Spells(capitalised)) {
            return kCapitalisation;
        }
    }
    return kUnknown;
}

// Offsets count from the start of the given text. Without a finding the default one comes back,
// whose status is kCorrect.
CVunSpellSession::Finding CVunSpellSession::CheckText(std::string_view text) const {
    std::size_t position = 0;
    while (position < text.size()) {
        if (!IsWordChar(text[position])) {
            ++position;
            continue;
        }
        const std::size_t end = WordEnd(text, position);
        // "bzw." is known only with its point.
        const std::size_t withPoint = end < text.size() && text[end] == '.' ? end + 1 : end;
        const std::string_view bare = text.substr(position, end - position);
        Finding finding;
        // Looked up without the point first, so that in "abc." only the three letters are replaced
        // and the point stays in the text. This also comes before the ignore list is asked.
        if (const auto found = m_replacements.find(chain(bare)); found != m_replacements.end()) {
            finding = {static_cast<int>(position), static_cast<int>(bare.size()), kReplaceAlways, found->second};
            return finding;
        }
        finding.status = WordStatus(text.substr(position, withPoint - position), &finding.replacement);
        if (finding.status != kCorrect) {
            finding.offset = static_cast<int>(position);
            // The point counts only if the replacement entry itself contains it: an entry "usw."
            // gives length 4, while an unknown "Hau." gives 3.
            finding.length = static_cast<int>(finding.status == kReplaceAlways ? withPoint - position : bare.size());
            return finding;
        }
        position = withPoint;
    }
    return {};
}

int CVunSpellSession::VerifyWord(std::string_view word) {
    // Leaves the walk untouched, so CheckNext can use it for joined words.
    if (NoSession()) {
        return -1;
    }
    // An empty word has to be caught here, as WordStatus reads its first character.
    return word.empty() ? kCorrect : WordStatus(word, nullptr);
}

const char* CVunSpellSession::GetCheckText(bool /*startAtCursor*/) {
    // With this default CheckNext finds no text and returns 1; a derived class supplies the
    // pieces.
    return nullptr;
}

bool CVunSpellSession::ReplaceWord(std::string_view /*replacement*/, int /*position*/, int /*length*/) {
    // True makes CheckNext count the replacement and adjust the shift.
    return true;
}

void CVunSpellSession::ShowWord(int /*position*/, int /*length*/) {}

int CVunSpellSession::CheckNext() {
    if (NoSession()) {
        return 1;
    }
    // Steps over the word reported last time. After the end of the text m_text is null, and the
    // next call asks for a new piece.
    if (m_text) {
        m_text += m_wordLength;
        m_position += m_wordLength;
    }
    m_wordLength = 0;
    for (;;) {
        if (!m_text || !*m_text) {
            // Position and shift count within one piece and start again with the next.
            m_position = m_wordLength = m_shift = 0;
            m_text = GetCheckText(!m_started && m_startAtCursor);
            m_started = true;
            if (!m_text) {
                return 1;
            }
            // Back to the test above, so an empty piece is passed over and only null ends the
            // walk.
            continue;
        }
        // m_position is always the distance from the start of the piece, so this recovers that
        // start for looking back across a line break.
        const char* const piece = m_text - m_position;
        const std::string_view rest(m_text);
        const Finding finding = CheckText(rest);
        if (finding.status == kCorrect) {
            // Moves to the terminating zero, and the next round fetches another piece.
            m_position += static_cast<int>(rest.size());
            m_text += rest.size();
            continue;
        }
        m_position += finding.offset;
        m_text += finding.offset;
        const std::string_view word = std::string_view(m_text, finding.length);
        switch (finding.status) {
            case kUnknown:
            case kReplaceOnce:
            case kCapitalisation:
            case kAbbreviation:
            case kStartsWithNumeral: {
                // A word divided at a line end is checked whole.
                const std::string_view after(m_text + finding.length);
                std::size_t at = 0;
                // First the part before the break: in "Biblio-\r\n  thek" the finding is "Biblio"
                // and `at` runs from 1 over the line break to 3 and over the blanks to 5. `end` is
                // 9, and if "Bibliothek" is correct the walk moves on by 6 + 9 = 15.
                if (!after.empty() && after[0] == '-') {
                    at = 1;
                    while (at < after.size() && IsJoinBlank(after[at])) {
                        ++at;
                    }
                    if (after.substr(at, 2) == "\r\n") {
                        at += 2;
                        while (at < after.size() && IsJoinBlank(after[at])) {
                            ++at;
                        }
                        const std::size_t end = WordEnd(after, at);
                        if (end > at && VerifyWord(chain(word) + after.substr(at, end - at)) == kCorrect) {
                            m_text += finding.length + end;
                            m_position += finding.length + static_cast<int>(end);
                            continue;
                        }
                    }
                }
                // Now the part after the break, for when the first part passed as a word of its
                // own. In "Frei-\r\nheit" the finding is "heit" and `back` falls from 7 to 5, just
                // behind the hyphen. "Frei" is collected backwards and "Freiheit" is checked. This
                // sees only the current piece, so a word divided between two pieces is not joined.
                const std::string_view before(piece, m_position);
                std::size_t back = before.size();
                while (back > 0 && IsJoinBlank(before[back - 1])) {
                    --back;
                }
                if (back >= 2 && before.substr(back - 2, 2) == "\r\n") {
                    back -= 2;
                    while (back > 0 && IsJoinBlank(before[back - 1])) {
                        --back;
                    }
                    // Two characters must remain, since both the hyphen and the letter before it
                    // are read.
                    if (back >= 2 && before[back - 1] == '-' && IsWordChar(before[back - 2])) {
                        std::size_t start = back - 1;
                        while (start > 0 && IsWordChar(before[start - 1])) {
                            --start;
                        }
                        if (VerifyWord(chain(before.substr(start, back - 1 - start)) + word) == kCorrect) {
                            m_text += finding.length;
                            m_position += finding.length;
                            continue;
                        }
                    }
                }
                // Suggest works on this word, so its suggestions belong to the stop reported last.
                m_currentWord = chain(word);
                m_wordLength = finding.length;
                // The shift turns the offset in the unchanged piece into the place after earlier
                // replacements.
                ShowWord(m_shift + m_position, m_wordLength);
                return 0;
            }
            case kReplaceAlways:
                if (ReplaceWord(finding.replacement, m_shift + m_position, finding.length)) {
                    // Replacing 4 characters by 6 adds 2, so a later finding at offset 20 is
                    // passed on as 22. A refused replacement leaves the shift alone, but the walk
                    // still moves past the word.
                    m_shift += static_cast<int>(std::string_view(finding.replacement).size()) - finding.length;
                }
                m_text += finding.length;
                m_position += finding.length;
                continue;
            default: m_wordLength = finding.length; return 0;
        }
    }
}

void CVunSpellSession::Suggest(std::vector<chain>& list) {
    // The size on entry is the limit, so the caller has to size the list first. With 4 places and
    // the suggestions A and B it becomes A, B, B, B.
    const std::size_t limit = list.size();
    std::vector<chain> found;
    if (!NoSession() && !m_currentWord.IsEmpty()) {
        for (const std::string& suggestion : m_speller->Suggest(AnsiToUtf8(m_currentWord))) {
            if (found.size() == limit) {
                break;
            }
            found.push_back(Utf8ToAnsi(suggestion));
        }
    }
    const chain last = found.empty() ? chain() : found.back();
    for (std::size_t i = 0; i < limit; ++i) {
        list[i] = i < found.size() ? found[i] : last;
    }
}

// ---- Lists and the user dictionary ----

bool CVunSpellSession::AddToSessionList(unsigned list, std::string_view word, std::string_view replacement) {
    if (NoSession()) {
        return false;
    }
    if (word.empty()) {
        m_lastError = kBadArgument;
        return false;
    }
    // Any other list number is taken as the replacement list. Both lists live only in memory.
    if (list == kIgnoreList) {
        m_ignored.insert(chain(word));
        return true;
    }
    if (replacement.empty()) {
        m_lastError = kNoReplacement;
        return false;
    }
    // A second entry for the same word overwrites the first.
    m_replacements[chain(word)] = chain(replacement);
    return true;
}

bool CVunSpellSession::OpenUserDict(const fs::path& path, bool create) {
    std::error_code error;
    // Filled apart from m_userWords, so that a failure leaves the dictionary opened before in
    // place.
    std::vector<chain> words;
    if (const auto bytes = os::ReadFile(path)) {
        std::string_view rest = *bytes;
        while (!rest.empty()) {
            // The last line may lack its line feed; find then gives npos, which min turns into the
            // rest's length.
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            std::string_view word = rest.substr(0, end);
            // Removes the carriage return that SaveUserDict writes, and trailing blanks with it.
            while (!word.empty() && (word.back() == '\r' || word.back() == ' ')) {
                word.remove_suffix(1);
            }
            if (!word.empty()) {
                words.emplace_back(word);
            }
            // Skips the line feed too, but never more than is left: for a final "Haus" without
            // one, 4 instead of 5.
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    } else if (!create || fs::exists(path, error) || !os::WriteFileSafely(path, "")) {
        // Also reached when the file exists but cannot be read, so that it is not overwritten with
        // an empty one.
        Error(kBadArgument, SpellMsg::CannotOpenUserDict, path.string());
        return false;
    }
    m_userDictPath = path;
    m_userWords = std::move(words);
    return true;
}

// Rewrites the whole file from m_userWords, so the list must already hold the change.
bool CVunSpellSession::SaveUserDict() {
    std::string bytes;
    for (const chain& word : m_userWords) {
        bytes.append(word).append("\r\n");
    }
    return os::WriteFileSafely(m_userDictPath, bytes);
}

int CVunSpellSession::GetUserDictSize() const {
    return static_cast<int>(m_userWords.size());
}

bool CVunSpellSession::AddWord(std::string_view word) {
    if (NoSession()) {
        return false;
    }
    if (!HasUserDict() || word.empty()) {
        m_lastError = kBadArgument;
        return false;
    }
    // A word already in the list counts as success and nothing is written.
    if (std::find(m_userWords.begin(), m_userWords.end(), chain(word)) == m_userWords.end()) {
        m_userWords.emplace_back(word);
        if (!SaveUserDict()) {
            // Takes the word out again, so that the list keeps matching the file.
            m_userWords.pop_back();
            Error(kBadArgument, SpellMsg::CannotAddWord, word);
            return false;
        }
    }
    return true;
}

bool CVunSpellSession::DeleteWord(std::string_view word) {
    if (NoSession()) {
        return false;
    }
    const auto found = std::find(m_userWords.begin(), m_userWords.end(), chain(word));
    if (!HasUserDict() || found == m_userWords.end()) {
        Error(kBadArgument, SpellMsg::CannotDeleteWord, word);
        return false;
    }
    // Copied before erase removes it, for the case that writing fails.
    const chain kept = *found;
    const auto place = m_userWords.erase(found);
    if (!SaveUserDict()) {
        // erase returned the position behind the gap, so inserting there restores the old order.
        m_userWords.insert(place, kept);
        Error(kBadArgument, SpellMsg::CannotDeleteWord, word);
        return false;
    }
    return true;
}

std::vector<fs::path> CVunSpellSession::GetRegisteredDicts() {
    std::vector<fs::path> paths;
    // The values are named 1, 2, 3 and so on, and the first missing number ends the list. Entries
    // behind a gap would not be found.
    for (int number = 1;; ++number) {
        const auto value = os::RegistryGet(kRegisteredKey, std::to_string(number));
        if (!value) {
            return paths;
        }
        paths.emplace_back(*value);
    }
}

bool CVunSpellSession::IsUnregistered(const fs::path& path) {
    const auto paths = GetRegisteredDicts();
    // Compares the paths as written; two spellings of one file count as different.
    return std::find(paths.begin(), paths.end(), path) == paths.end();
}

bool CVunSpellSession::SelectUserDict(const fs::path& path) {
    if (NoSession()) {
        return false;
    }
    std::error_code error;
    const bool exists = fs::exists(path, error);
    // Asked only for a missing file. A No ends here, before anything is created or registered.
    if (!exists && !VunMsgYesNo(SpellMsg::CreateDictionary)) {
        return false;
    }
    if (!OpenUserDict(path, true)) {
        return false;
    }
    if (IsUnregistered(path)) {
        const auto count = GetRegisteredDicts().size();
        // Appended without a gap, as GetRegisteredDicts requires: after three entries the new one
        // is named "4".
        os::RegistrySet(kRegisteredKey, std::to_string(count + 1), path.string());
        if (exists) {
            VunMsgOk(SpellMsg::DictionaryRegistered);
        }
    }
    return true;
}

// ---- Options ----

bool CVunSpellSession::SetOptions(unsigned bits) {
    if (NoSession()) {
        return false;
    }
    m_options = bits;
    return true;
}

// Changes only the two bits below and keeps the others. Starting from 1, the defaults give 1 | 4 =
// 5, with kCheckNumeralStart cleared.
void CVunSpellSession::LoadOptions() {
    unsigned bits = m_options;
    bits = ProfileInt("WoerterMitZahlenIgnorieren", 1) ? bits | kIgnoreWithDigits : bits & ~kIgnoreWithDigits;
    // The profile value is the opposite of the bit: 1 means ignore, which clears it. SaveOptions
    // inverts it again.
    bits = ProfileInt("WoerterMitZahlBeginnIgnorieren", 1) ? bits & ~kCheckNumeralStart : bits | kCheckNumeralStart;
    SetOptions(bits);
    m_startAtCursor = ProfileInt("StartAbCursorPos", 0) != 0;
}

void CVunSpellSession::SaveOptions() const {
    if (!App()) {
        return;
    }
    App()->WriteProfileInt(kSection, "WoerterMitZahlBeginnIgnorieren", (m_options & kCheckNumeralStart) ? 0 : 1);
    App()->WriteProfileInt(kSection, "WoerterMitZahlenIgnorieren", (m_options & kIgnoreWithDigits) ? 1 : 0);
    // Remembers the open user dictionary, which the constructor opens when it is given an empty
    // path.
    App()->WriteProfilePath(kSection, "Woerterbuch", m_userDictPath);
    App()->WriteProfileInt(kSection, "StartAbCursorPos", m_startAtCursor ? 1 : 0);
}

CVunSpellSession::Version CVunSpellSession::GetVersion() {
    return {SPELLER_VERSION_MAJOR, SPELLER_VERSION_MINOR, 0};
}
