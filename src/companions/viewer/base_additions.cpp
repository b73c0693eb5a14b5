/*
 * Turns the viewer's version text into a readable one, makes temporary names and changes the case
 * of OEM text by looking letters up in a pair of tables.
 */
#include "companions/viewer/base_additions.h"

#include "base/texts/texts.h"
#include "companions/viewer/viewer_texts.h"
#include "framework/files/file_path.h"
#include "platform/os/code_page.h"

namespace {

// Both tables must keep their letters in the same order, since Translated swaps by position: "B"
// at index 1 becomes the "b" at index 1. A character outside the table searched stays as it is.
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"_ansi;
constexpr std::string_view kSmallLetters = "abcdefghijklmnopqrstuvwxyzäöü"_ansi;

chain Translated(chain text, std::string_view from, std::string_view to) {
    for (char& c : text.Str()) {
        if (const auto index = from.find(c); index != std::string_view::npos) {
            c = to[index];
        }
    }
    return text;
}

}  // namespace

chain VunVersionGetIntern() {
    return ViewMsg::VersionText;
}

chain VunVersionGetExtern(const chain& intern) {
    if (intern.IsEmpty()) {
        return {};
    }
    // "0310b   " gives "Beta 3.1.0 ": ToInt drops the zero of "03", and BlanksCut takes off the
    // blank left where no letter follows the stage.
    const char* stage = intern[4] == 'a' ? "Alpha " : intern[4] == 'b' ? "Beta " : "";
    return VunFormat("%s%d.%c.%c %s", stage, intern.Left(2).ToInt(), intern[2], intern[3], intern.Mid(5, 1))
        .BlanksCut();
}

std::optional<std::filesystem::path> VunFileNameTmpGet(std::string_view prefix, bool keep) {
    const std::filesystem::path name = CVunFilePath::CreateTempFile(keep, {}, prefix, false);
    return name.empty() ? std::nullopt : std::optional(name);
}

chain VunStrLower(chain text) {
    return Translated(std::move(text), AnsiToOem(kCapitals), AnsiToOem(kSmallLetters));
}

chain VunStrUpper(chain text) {
    return Translated(std::move(text), AnsiToOem(kSmallLetters), AnsiToOem(kCapitals));
}
