#include "framework/ui/qt_text.h"

#include <QFile>
#include <algorithm>

#include "platform/os/code_page.h"

QString ToQString(std::string_view ansi) {
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    std::ranges::transform(ansi, text.data(), [](char c) { return QChar(AnsiToUnicode(c)); });
    return text;
}

chain ToChain(const QString& text) {
    return Utf16ToAnsi({QStringView(text).utf16(), static_cast<std::size_t>(text.size())});
}

QString PathToQString(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

std::filesystem::path ToPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString AsPlainToolTip(const QString& text) {
    return text.isEmpty() ? text : "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}
