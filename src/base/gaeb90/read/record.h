// One line of a GAEB 90 file, and its fields as plain text.
#pragma once

#include <algorithm>
#include <string_view>

#include "base/files/file.h"
#include "base/gaeb90/layout.h"
#include "base/strings.h"

namespace gaeb90 {

struct Record {
    std::string_view line;
    int lineNumber = 0;
    RecordType type = RecordType::Invalid;
    const Record* longOz = nullptr;  // the record 77 that carries this record's OZ
    // The line as the file has it, when control characters in it were blanked; else empty.
    std::string_view unblanked;

    // As far as the line reaches, without trailing blanks.
    std::string_view Text(Columns at) const {
        return WithoutTrailingBlanks(line.substr(std::min<std::size_t>(at.first - 1, line.size()), at.Width()));
    }

    // A blanked control character in the columns: the field's value was not in the file as it reads.
    bool HadControlsIn(Columns at) const {
        const std::size_t first = std::min<std::size_t>(at.first - 1, unblanked.size());
        return std::ranges::any_of(unblanked.substr(first, at.Width()), IsBlankedControl);
    }

    // NUL beyond the end of the line.
    char Column(int column) const { return column <= std::ssize(line) ? line[column - 1] : '\0'; }

    template <class Owner, std::size_t N>
    void ReadTexts(const TextField<Owner> (&fields)[N], Owner& owner) const {
        for (const TextField<Owner>& field : fields) {
            owner.*field.member = Text(field.at);
        }
    }

    bool Carries(std::string_view name) const { return type == RecordType::LongOz && Trimmed(Text(kLongName)) == name; }

    bool IsLongOzExtension() const {
        return Carries(kLongOzName) || Carries(kLongReferenceName) || Carries(kLongMaskName);
    }

    // For the first line of a file.
    VunLvGaebDialect AnnouncedDialect() const {
        const std::string_view mark = type == RecordType::DialectMark ? Text(kContent) : "";
        return mark.starts_with(kWyxMark)      ? VunLvGaebDialect::Wyx
               : mark.starts_with(kOstrelMark) ? VunLvGaebDialect::Ostrel
                                               : VunLvGaebDialect::None;
    }
};

}  // namespace gaeb90
