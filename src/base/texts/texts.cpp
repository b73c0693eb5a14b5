#include "base/texts/texts.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texts/language.h"
#include "platform/os/file_io.h"

namespace {

// Not a text by number, since it has to work when those do not.
void ReportMissing(std::string_view type, unsigned number) {
    VunMsgBox(VunFormat("%s-Resource zur Nr.%u nicht gefunden!", type, number), {}, {MessageIcon::Error});
}

template <class Find>
std::string_view FindInModules(Find find) {
    // A module may call back into the program, whose texts therefore stay within reach, in the last place.
    const TextScope* scope = TextScope::Current();
    const TextModule* const modules[] = {scope ? &scope->Module() : &AppTexts(), &BaseTexts(), &AppTexts()};
    for (const TextModule* module : modules) {
        if (const std::string_view found = find(*module); !found.empty()) {
            return found;
        }
    }
    return {};
}

}  // namespace

std::string_view VunResFindText(TextId id) {
    const TextScope* scope = TextScope::Current();
    return FindInModules([&](const TextModule& module) {
        const bool scoped = scope && &module == &scope->Module() && &module != &AppTexts();
        const std::string_view translated = !scoped                 ? VunResTranslation({}, id)
                                            : scope->Name().empty() ? std::string_view()
                                                                    : VunResTranslation(scope->Name(), id);
        return translated.empty() ? module.Find(id) : translated;
    });
}

std::string_view VunResText(TextId id) {
    const std::string_view text = VunResFindText(id);
    if (text.empty()) {
        ReportMissing("String", id.number);
        return "";
    }
    return text;
}

int VunResStringGet(TextId id, std::span<char> field) {
    const std::string_view text = VunResText(id);
    SetFieldText(field, text);
    return static_cast<int>(text.size());
}

int VunResStringArgGet(TextId id, std::span<char> field, FormatArgs arguments) {
    return static_cast<int>(SetFieldText(field, VunFormatList(VunResText(id), arguments)));
}

std::vector<chain> VunResStringListGet(TextId id) {
    const std::string_view text = VunResText(id);
    if (text.empty()) {
        return {};
    }
    const auto elements = Split(text, text.back());
    return {elements.begin(), elements.end() - 1};
}

std::string_view VunResBlobGet(std::string_view type, unsigned number) {
    const auto bytes = FindInModules([&](const TextModule& module) { return module.FindBlob(type, number); });
    if (bytes.empty()) {
        ReportMissing(type, number);
    }
    return bytes;
}

chain VunResGetMessageFromSystem(int error) {
    return os::ErrorText(error);
}
