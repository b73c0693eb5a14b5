#include "export/oz/oz_numbering.h"

#include <cstring>
#include <string>

#include "export/drivers/export_driver.h"
#include "export/oz/corrected_oz.h"
#include "scanline/oz.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"

namespace {

constexpr std::size_t kMaxNormalizedOz = 50;
constexpr std::size_t kMaxOzLevels = 10;

template <std::size_t size>
bool Fits(std::string_view text) {
    return text.size() < size;
}

template <std::size_t size>
void Put(char (&field)[size], std::string_view text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

template <std::size_t size>
std::string_view Get(const char (&field)[size]) {
    return {field, strnlen(field, size)};
}

OzParts SplitForCheck(std::string_view oz, char separator) {
    OzParts parts = SplitOz(NormalizeOz(oz.substr(0, kMaxNormalizedOz), separator), separator);
    if (parts.size() > kMaxOzLevels) {
        parts.resize(kMaxOzLevels);
    }
    return parts;
}

}  // namespace

OzNumbering::OzNumbering(CScanDoc& document, LoadedExportDriver& driver, bool keepOriginal)
    : m_document(document), m_driver(driver), m_keepOriginal(keepOriginal) {}

void OzNumbering::Load() {
    m_rows.clear();
    m_messages.clear();
    m_document.FlushLines();
    for (CScanDbLvIter lines(m_document.SequentialAccess()); !lines.End(); lines.Next()) {
        ScanLineRecord& line = lines.Line();
        m_document.RecognizeLine(line);
        if (line.oz.IsEmpty()) {
            continue;
        }
        const std::string_view original = m_keepOriginal && !line.oldOz.IsEmpty() ? line.oldOz.View() : line.oz.View();
        if (!Fits<sizeof OzListRecord::originalOz>(original) || !Fits<sizeof OzListRecord::position>(line.oz.View())) {
            continue;
        }
        OzListRecord& record = m_rows.emplace_back(OzListRecord{});
        Put(record.originalOz, original);
        Put(record.position, line.oz.View());
        record.lineNo = line.lineNo;
        m_messages.emplace_back();
        CheckRow(Count() - 1);
    }
}

bool OzNumbering::HasErrors() const {
    return std::ranges::any_of(m_rows, [](const OzListRecord& record) { return record.error != 0; });
}

chain OzNumbering::ComposeOz(const OzListRecord& record) {
    const std::string_view title = Get(record.title);
    if (title.empty()) {
        return Get(record.position);
    }
    ScanFormRecord& format = m_document.Format().Record();
    if (format.OzSeparator() == '\0') {
        format.ozSeparator = '.';
        m_document.Format().SetModified();
    }
    chain oz(title);
    if (!title.ends_with(format.OzSeparator())) {
        oz += format.OzSeparator();
    }
    return oz + chain(Get(record.position));
}

bool OzNumbering::CheckRow(int row) {
    OzListRecord& record = m_rows.at(row);
    const ScanFormRecord& format = m_document.Format().Record();
    const char separator = format.OzSeparator();
    ScanExpOzRec check;
    check.number = row + 1;
    const chain oz = ComposeOz(record);
    check.oz = NormalizeOz(oz.View().substr(0, kMaxNormalizedOz), separator);
    check.parts = SplitForCheck(oz, separator);
    if (row > 0) {
        const chain previous = ComposeOz(m_rows[row - 1]);
        check.previousOz = NormalizeOz(previous.View().substr(0, kMaxNormalizedOz), separator);
        check.previousParts = SplitForCheck(previous, separator);
    }
    chain& message = m_messages.at(row);
    if (m_driver.CheckOz(check) == ScanExpOzResult::Rejected) {
        record.error = 1;
        message = check.message;
    } else if (oz.Len() > format.ozLast - format.ozFirst + 1) {
        record.error = 1;
        message = chain(OzNumberingMsg::TooLong);
    } else {
        record.error = 0;
        message.Empty();
    }
    return record.error == 0;
}

void OzNumbering::OnRowEdited(int row) {
    m_rows.at(row).modified = 1;
    CheckRow(row);
    if (row + 1 < Count()) {
        CheckRow(row + 1);
    }
}

std::optional<TextId> OzNumbering::Renumber(const OzNumberingSelection& selection, const OzRenumbering& renumbering) {
    const bool title = renumbering.title.has_value();
    if (!title && !renumbering.numbers) {
        return std::nullopt;
    }
    if (!selection.isRange || selection.lastRow < selection.firstRow) {
        return renumbering.numbers ? OzNumberingMsg::MarkPositions : OzNumberingMsg::MarkTitles;
    }
    if (title && !selection.hasTitle) {
        if (!renumbering.numbers) {
            return OzNumberingMsg::MarkTitles;
        }
        return selection.hasPosition ? OzNumberingMsg::MarkTitles : OzNumberingMsg::MarkRanges;
    }
    if (renumbering.numbers && !selection.hasPosition) {
        return OzNumberingMsg::MarkPositions;
    }
    const int last = std::min(selection.lastRow, Count() - 1);
    for (int row = std::max(selection.firstRow, 0), i = 0; row <= last; ++row, ++i) {
        OzListRecord& record = m_rows[row];
        if (title) {
            Put(record.title, renumbering.title->View());
        }
        if (renumbering.numbers) {
            Put(record.position, std::to_string(static_cast<unsigned>(renumbering.start + i * renumbering.step)));
        }
        OnRowEdited(row);
    }
    return std::nullopt;
}

bool OzNumbering::Commit() {
    if (!m_document.FlushLines()) {
        return false;
    }
    for (const OzListRecord& record : m_rows) {
        const ScanLineRecord* found = m_document.GetLine(record.lineNo);
        if (!found || (!record.modified && !found->oldOz.IsEmpty())) {
            if (!found) {
                return false;
            }
            continue;
        }
        // The line is stored whole, its former OZ with it.
        ScanLineRecord line = *found;
        line.oldOz = Get(record.originalOz);
        const bool written = record.modified ? WriteCorrectedOz(m_document, line, ComposeOz(record), true)
                                             : WriteCorrectedOz(m_document, line, Get(record.position), false);
        if (!written) {
            return false;
        }
    }
    m_document.ReloadLines();
    return true;
}
