/*
 * Holds the whole file as one text and cuts it into records that are views of it. Load works in
 * stages: ReadLines collects the text and the line ends, AddLine turns each line into a record or
 * reports it, and LinkLongOzs joins records to the records 77 that extend them. The text must be
 * complete before the first view is cut, and the records before the first pointer between them is
 * taken, because growth would move them. Afterwards a line changes only through the hook, called
 * from Take.
 */
#include "base/gaeb90/read/source.h"

#include <algorithm>

#include "base/gaeb90/partner_oz.h"
#include "base/strings.h"

namespace gaeb90 {
namespace {

unsigned LineConversion(VunLvGaebImpConversion conversion) {
    switch (conversion) {
        case VunLvGaebImpConversion::OemToAnsi: return LineFlags::OemToAnsi;
        case VunLvGaebImpConversion::AnsiToOem: return LineFlags::AnsiToOem;
        case VunLvGaebImpConversion::DetectToAnsi: return LineFlags::ToAnsi;
        case VunLvGaebImpConversion::DetectToOem: return LineFlags::ToOem;
        default: return LineFlags::Raw;
    }
}

}  // namespace

Source::Source(VunFilePtr file, VunLvGaebImpOptions options, bool silent)
    : m_file(std::move(file)), m_options(std::move(options)), m_reporter(m_options.onMessage, silent) {}

VunLvGaebResult Source::Load() {
    Buffer<std::size_t> lineEnds;
    if (!m_file || !ReadLines(lineEnds)) {
        return VunLvGaebResult::FileError;
    }
    m_file.reset();
    m_records.reserve(lineEnds.size());
    std::size_t start = 0;
    auto unblanked = m_unblanked.begin();
    for (const std::size_t end : lineEnds) {
        const bool blanked =
            unblanked != m_unblanked.end() && unblanked->first == static_cast<std::size_t>(m_lineCount);
        AddLine(std::string_view(m_text).substr(start, end - start), ++m_lineCount,
                blanked ? std::string_view((unblanked++)->second) : std::string_view());
        if (m_reporter.Stopped()) {
            return VunLvGaebResult::Stopped;
        }
        start = end;
    }
    if (m_options.longOz || m_options.dialects) {
        LinkLongOzs();
    }
    return VunLvGaebResult::Ok;
}

bool Source::ReadLines(Buffer<std::size_t>& lineEnds) {
    const unsigned flags = LineConversion(m_options.conversion) | LineFlags::KeepNul;
    // Lines do not grow in reading but by expanded tabs, so the file's size is room for the text that is kept.
    const auto size = static_cast<std::size_t>(std::max<std::int64_t>(VunFileSizeGet(*m_file), 0));
    m_text.reserve(size);
    // A record fills its line up to the line number in columns 75 to 80; room for as many lines as such records fill
    // spares the copies of the ends that a growing buffer makes.
    lineEnds.reserve(size / static_cast<std::size_t>(kLineNumber.last + 1) + 1);
    std::string_view line;
    LineResult result;
    while ((result = VunFileStrGet(*m_file, line, flags)) == LineResult::Line) {
        const std::size_t start = m_text.size();
        m_text += line;
        if (HasBlankedControl(line)) {
            // The line is stored as read before its control characters are blanked in m_text. Each
            // becomes exactly one blank, so the fields keep their columns and HadControlsIn can
            // look at the same places.
            m_unblanked.emplace_back(lineEnds.size(), line);
            std::replace_if(m_text.begin() + static_cast<std::ptrdiff_t>(start), m_text.end(), IsBlankedControl, ' ');
        }
        lineEnds.push_back(m_text.size());
    }
    if (result == LineResult::Error) {
        m_reporter.NoteFileError(VunFileGetErrorStr(*m_file), static_cast<int>(lineEnds.size()));
    }
    // Shrinking may move the text, so it has to happen here, before Load cuts any views from it.
    if (m_text.capacity() - m_text.size() > m_text.size() / 8) {
        m_text.shrink_to_fit();  // it is kept through the import; the line ends and a wider character set are gone
    }
    return result == LineResult::EndOfFile;
}

void Source::AddLine(std::string_view line, int lineNumber, std::string_view unblanked) {
    Record record{.line = line, .lineNumber = lineNumber, .unblanked = unblanked};
    // The hook comes first and sees blank lines too, so the text it puts in decides whether the
    // line is dropped and which type it gets.
    CallHook(record, VunLvGaebStage::LineRead);
    if (IsBlank(record.line)) {
        return;
    }
    record.type = TypeOf(record.line);
    // Only the first line with text can announce a dialect; the flag is set even when dialects are
    // not wanted.
    if (!std::exchange(m_sawText, true) && m_options.dialects) {
        m_isDialect = record.AnnouncedDialect() != VunLvGaebDialect::None;
    }
    if (record.type != RecordType::Invalid) {
        m_records.push_back(record);
    } else if (m_records.empty()) {
        m_reporter.Report(VunLvGaebFault::NotGaeb90, record, kType);
    } else {
        m_reporter.Report(VunLvGaebFault::BadRecordType, record, kType, record.Text(kType));
    }
}

void Source::CallHook(Record& record, VunLvGaebStage stage) {
    if (!m_options.lineHook) {
        return;
    }
    // Points to the record only during the hook: to a local one while lines are read, to the
    // stored one when called from Take.
    m_hooked = &record;
    if (m_options.lineHook(record.line, record.lineNumber, stage) == VunLvGaebAnswer::Stop) {
        m_reporter.Stop();
    }
    m_hooked = nullptr;
}

void Source::ReplaceHookedLine(std::string_view text) {
    if (m_hooked) {
        // A deque does not move its strings when it grows at the end, so views of lines replaced
        // earlier stay valid. The unblanked text belonged to the old line and is dropped.
        m_hooked->line = m_replacedLines.emplace_back(text);
        m_hooked->unblanked = {};
    }
}

// Records 77 count only in a file that gives its mask in one.
void Source::LinkLongOzs() {
    Record* owner = nullptr;
    for (Record& record : m_records) {
        if (!IsPrivate(record.type)) {
            owner = &record;
        } else if (owner && !m_longMask) {
            // Until the mask is found directly under an opening record, no record 77 is linked.
            // After that, the first one with the fitting name extends the nearest record before it
            // that is not private, and further ones are ignored.
            m_longMask = owner->type == RecordType::Opening && record.Carries(kLongMaskName) ? &record : nullptr;
        } else if (owner && !owner->longOz &&
                   record.Carries(owner->type == RecordType::Reference ? kLongReferenceName : kLongOzName)) {
            owner->longOz = &record;
        }
    }
}

FieldReader Source::Take(const Record& record) {
    // The index comes from the address, so the record must be the element in m_records and not a
    // copy. A replaced line then shows through the caller's reference, while the type stays as it
    // was.
    CallHook(m_records[&record - m_records.data()], VunLvGaebStage::RecordStarts);
    return {record, m_reporter};
}

// A line that the hook replaced lies apart from the text: where one bounds the span, its text waits for a later call.
void Source::LetGo(std::size_t first, std::size_t end) {
    end = std::min(end, m_records.size());
    if (first >= end) {
        return;
    }
    const auto inText = [this](const Record& record) {
        return record.line.data() >= m_text.data() && record.line.data() <= m_text.data() + m_text.size();
    };
    const auto* const records = reinterpret_cast<const char*>(m_records.data());
    os::GiveBackWalkedPages(records + first * sizeof(Record), records + end * sizeof(Record), m_recordsGivenBackTo);
    // With `end` at the very last there is no record whose line could bound the text, so that
    // stretch of text is kept.
    if (end < m_records.size() && inText(m_records[first]) && inText(m_records[end])) {
        os::GiveBackWalkedPages(m_records[first].line.data(), m_records[end].line.data(), m_textGivenBackTo);
    }
}

chain Source::OzOf(const Record& record, Columns at) const {
    // A linked record 77 wins over the record's own columns, and `at` then plays no part.
    if (!record.longOz) {
        return record.Text(at);
    }
    const std::string_view text = record.longOz->Text(kLongValue);
    return m_isDialect ? DecodePartnerOzText(text).BlanksCut() : chain(text);
}

void KeepPrivateLine(const Record& record, std::vector<const Record*>& lines, VunLvGaebRecordSet& read) {
    if (!record.IsLongOzExtension()) {
        lines.push_back(&record);
        // One bit for each private type, counted from kFirstPrivate: that type sets bit 0, and the
        // type three above it sets bit 3.
        read.privateRecords |= 1U << (static_cast<int>(record.type) - static_cast<int>(kFirstPrivate));
    }
}

}  // namespace gaeb90
