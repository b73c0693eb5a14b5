// Texts and paths on their way between the suite, which keeps Windows-1252 and file system bytes, and Qt.
#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

#include "base/texts/texts.h"

QString ToQString(std::string_view ansi);
// One byte for each character; one that Windows-1252 lacks becomes the nearest letter or '?'.
chain ToChain(const QString& text);

QString PathToQString(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& text);

// The text of that number with its placeholders filled. "&" marks the access key, as Qt expects.
template <class... Args>
QString UiText(TextId id, const Args&... arguments) {
    if constexpr (sizeof...(Args) == 0) {
        return ToQString(VunResText(id));
    } else {
        return ToQString(VunResChainArgGet(id, arguments...));
    }
}

// For places that would take a text with tags for HTML, such as tool tips: it is shown as it stands.
QString AsPlainToolTip(const QString& text);
