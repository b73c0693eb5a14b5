// The records of a GAEB 90 file, held in memory because most of them can only be understood by looking ahead.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "base/files/file.h"
#include "base/gaeb90/oz_scheme.h"
#include "base/gaeb90/read/field_reader.h"
#include "base/gaeb90/reader.h"
#include "platform/os/mapped_memory.h"

namespace gaeb90 {

class Source {
public:
    Source(VunFilePtr file, VunLvGaebImpOptions options, bool silent);

    // Reads the file. Blank lines are dropped, and so are those without a record type, which are reported.
    VunLvGaebResult Load();

    std::span<const Record> Records() const { return m_records; }
    int LineCount() const { return m_lineCount; }
    bool IsDialect() const { return m_isDialect; }
    // The record 77 with the mask, when the caller wants long OZs and the file has them.
    const Record* LongMask() const { return m_longMask; }

    // Shows the record to the line hook before its fields are read.
    FieldReader Take(const Record& record);
    void ReplaceHookedLine(std::string_view text);

    // From its columns or from the record 77 that follows.
    chain OzOf(const Record& record, Columns at = kOz) const;

    // The records from `first` up to `end` will not be visited again: the pages of their text and of their place in
    // Records() go back to the system. Each call passes the same `first` and an `end` that does not shrink.
    void LetGo(std::size_t first, std::size_t end);

    FaultReporter& Reporter() { return m_reporter; }
    const FaultReporter& Reporter() const { return m_reporter; }

private:
    // The text and the records of a file go once the import is done; apart from the heap, their room goes with them.
    using Text = std::basic_string<char, std::char_traits<char>, os::MappedAllocator<char>>;
    template <class T>
    using Buffer = std::vector<T, os::MappedAllocator<T>>;

    bool ReadLines(Buffer<std::size_t>& lineEnds);
    void AddLine(std::string_view line, int lineNumber, std::string_view unblanked);
    void CallHook(Record& record, VunLvGaebStage stage);
    void LinkLongOzs();

    VunFilePtr m_file;
    VunLvGaebImpOptions m_options;
    FaultReporter m_reporter;

    Text m_text;                                                   // control characters blanked
    std::vector<std::pair<std::size_t, std::string>> m_unblanked;  // index and text of each line that had them
    std::deque<std::string> m_replacedLines;
    Buffer<Record> m_records;
    Record* m_hooked = nullptr;
    const Record* m_longMask = nullptr;
    const char* m_textGivenBackTo = nullptr;
    const char* m_recordsGivenBackTo = nullptr;
    int m_lineCount = 0;
    bool m_sawText = false;
    bool m_isDialect = false;
};

// Keeps a record 70 to 89 for the caller, unless it is one of our records 77.
void KeepPrivateLine(const Record& record, std::vector<const Record*>& lines, VunLvGaebRecordSet& read);

}  // namespace gaeb90
