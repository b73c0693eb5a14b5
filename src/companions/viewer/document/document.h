// A file as the viewer has read it.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/richtext/document.h"

class CMvDoc {
public:
    // Nothing, after a message, for a file that cannot be opened. After a read error it holds what came before.
    static std::optional<CMvDoc> Open(const std::filesystem::path& path, bool ansi);
    // Any name that ends in "rtf", with or without a dot.
    static bool IsRtfName(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return m_path; }
    QString Title() const;
    bool IsAnsi() const { return m_ansi; }
    bool IsRtf() const { return IsRtfName(m_path); }

    QString PlainText() const;
    richtext::Document RichText() const;

    // True once for each change that is more than three seconds later than the last one known.
    bool HasFileChanged();
    // Writes the bytes as they were read, to any file but the document's own.
    bool SaveCopy(const std::filesystem::path& target) const;

private:
    std::filesystem::path m_path;
    std::string m_bytes;
    std::int64_t m_modified = 0;
    bool m_ansi = true;
};
