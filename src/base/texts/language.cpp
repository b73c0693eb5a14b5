#include "base/texts/language.h"

#include <cerrno>
#include <optional>

#include "base/messages.h"
#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/registry.h"

namespace {

constexpr std::string_view kLanguageKey = R"(Software\VUN\VUN-Kavro\Sprache)";
constexpr std::string_view kCodeValue = "Anzeige";
constexpr std::size_t kMaxCodeLength = 9;

// The texts by module and number.
using Language = std::map<std::string, std::map<unsigned, std::string>, LessNoCase>;

std::optional<Language> language;

std::string Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escaped = text[i] == '\\' && i + 1 < text.size();
        const char c = escaped ? text[++i] : text[i];
        plain += escaped && c == 'n' ? '\n' : escaped && c == 't' ? '\t' : c;
    }
    return plain;
}

Language Parse(std::string_view utf8) {
    const std::string content = Utf8ToAnsi(WithoutUtf8Mark(utf8));
    Language parsed;
    std::string module;
    for (std::string_view line : Split(content, '\n')) {
        line = WithoutTrailing(line, "\r");
        const std::size_t equals = line.find('=');
        const chain key = Trimmed(line.substr(0, equals));
        if (key.Left() == '[') {
            module = Trimmed(key, "[]");
        } else if (equals != line.npos && key.AllAreDigits()) {
            parsed[module][key.ToInt()] = Unescaped(line.substr(equals + 1));
        }
    }
    return parsed;
}

void ReportLoadFailure(const std::filesystem::path& path, int error) {
    VunMsgError(Msg::Verbatim, VunResChainArgGet(Msg::LibraryLoadFailed, path) << '\n' << os::ErrorText(error));
}

}  // namespace

bool VunResSetLanguageDll(const std::filesystem::path& path) {
    if (path.empty()) {
        language.reset();
        return true;
    }
    const auto content = os::ReadFile(path);
    if (!content || !IsValidUtf8(*content)) {
        ReportLoadFailure(path, content ? EILSEQ : errno);
        return false;
    }
    if (!language) {
        language = Parse(*content);
    }
    return true;
}

std::string_view VunResTranslation(std::string_view module, TextId id) {
    if (!language) {
        return {};
    }
    const auto texts = language->find(module);
    if (texts == language->end()) {
        return {};
    }
    const auto text = texts->second.find(id.number);
    return text == texts->second.end() ? std::string_view() : text->second;
}

void VunResSaveLanguageInRegistry(std::string_view code, const std::filesystem::path& path) {
    // Every start passes here, and must not fail for want of a place to note that nothing was chosen.
    if (code.empty() && !os::RegistryGet(kLanguageKey, kCodeValue)) {
        return;
    }
    if (!os::RegistrySet(kLanguageKey, kCodeValue, code) ||
        (!code.empty() && !os::RegistrySet(kLanguageKey, code, path.native()))) {
        const int error = errno;
        VunMsgError(Msg::RegistryAccessFailed, error, os::ErrorText(error));
    }
}

void VunResLoadLanguageFromRegistry() {
    const auto code = os::RegistryGet(kLanguageKey, kCodeValue);
    if (!code || code->size() > kMaxCodeLength) {
        return;
    }
    if (code->empty()) {
        VunResSetLanguageDll({});
    } else if (const auto path = os::RegistryGet(kLanguageKey, *code)) {
        VunResSetLanguageDll(*path);
    }
}
