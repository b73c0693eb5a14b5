/*
 * Keeps named search-and-replace patterns in a profile file. One list section holds a key for each
 * name, and a section called by that name holds the two texts and the numbers. Listing reads only
 * the keys and loading only the pattern's section, so saving and deleting must change both places.
 */
#include "workbench/replace/replace_patterns.h"

#include "base/files/file_system.h"
#include "base/files/file_texts.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "platform/os/code_page.h"
#include "platform/os/safe_file.h"
#include "workbench/replace/replace_texts.h"

namespace {

constexpr std::string_view kListSection = "MusterListe Ersetzen";
constexpr std::string_view kSearchKey = "Suchen";
constexpr std::string_view kReplaceKey = "Ersetzen";

// The name is both a key and a section of the file, where a leading semicolon starts a comment.
bool CheckName(std::string_view name) {
    // A semicolon counts only in front, so "a;b" passes, while "A=B" stops at index 1 and the
    // message shows "=".
    if (const std::size_t illegal = name.starts_with(';') ? 0 : name.find_first_of("=[]"); illegal != name.npos) {
        VunMsgError(ReplaceMsg::IllegalCharacter, name[illegal]);
        return false;
    }
    // A pattern of this name would share its section with the list, and deleting it would remove
    // every name.
    if (EqualsNoCase(name, kListSection)) {
        VunMsgError(ReplaceMsg::ReservedName, name);
        return false;
    }
    return true;
}

}  // namespace

bool ReplacePatterns::Open() const {
    if (std::error_code error; std::filesystem::exists(m_file.Path(), error)) {
        return true;
    }
    return VunMsgYesNo(ReplaceMsg::CreatePatternsFile, m_file.Path()) &&
           (os::WriteFileIfMissing(m_file.Path(), {}) || VunFileFailed(FileMsg::CannotCreate, m_file.Path()));
}

std::vector<chain> ReplacePatterns::GetNames() const {
    return VunProfileGetKeys(kListSection, m_file.Path());
}

void ReplacePatterns::LoadPattern(std::string_view name, ScanReplaceState& state) const {
    const auto text = [&](std::string_view key) {
        // A missing key gives an empty text, and a longer one is cut to the limit.
        return m_file.Get(name, key).value_or("").substr(0, ScanReplaceSettings::kMaxTextLength);
    };
    state.searchText = text(kSearchKey);
    state.replaceText = text(kReplaceKey);
    ReadReplaceNumbers(m_file, name, state.settings);
}

bool ReplacePatterns::SavePattern(std::string_view name, std::string_view chosenName,
                                  const ScanReplaceState& state) const {
    // Saving under the chosen name overwrites without a question; another name asks only if the
    // list already has it.
    if (!CheckName(name) ||
        (name != chosenName && m_file.Get(kListSection, name) && !VunMsgYesNo(ReplaceMsg::OverwritePattern, name))) {
        return false;
    }
    // The single writes go unchecked; Commit alone decides the result.
    os::IniBatch batch;
    m_file.Set(kListSection, name, {});
    m_file.Set(name, kSearchKey, state.searchText);
    m_file.Set(name, kReplaceKey, state.replaceText);
    WriteReplaceNumbers(m_file, name, state.settings);
    return batch.Commit() || VunFileFailed(FileMsg::CannotWrite, m_file.Path());
}

bool ReplacePatterns::DeletePattern(std::string_view name) const {
    if (!VunMsgYesNo(ReplaceMsg::DeletePattern, name)) {
        return false;
    }
    os::IniBatch batch;
    m_file.RemoveSection(name);
    m_file.RemoveKey(kListSection, name);
    return batch.Commit() || VunFileFailed(FileMsg::CannotWrite, m_file.Path());
}
