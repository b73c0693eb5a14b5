/*
 * Reads the text of a record line by line or collects it into one string. Both ways adjust the
 * request with AsRead and treat no-break spaces alike. CollectText first lets the source append
 * its lines in one go and falls back to the iterator where the source declines.
 */
#include "exportdriver/driver/record_text.h"
#include "platform/os/code_page.h"

namespace {

// More than any scanned line has.
constexpr int kUnlimitedWidth = 1023;

// A width of 0 neither wraps nor joins.
ScanExpTextRequest AsRead(ScanExpTextRequest request) {
    if (request.width <= 0) {
        request.width = kUnlimitedWidth;
        request.wrap = false;
        request.joinLines = false;
    }
    return request;
}

// As ResolveNoBreakSpaces does for each of the lines, which all end in a line feed.
void ResolveNoBreakSpacesOfLines(std::string& text) {
    for (std::size_t at = text.find(kNoBreakSpace); at != text.npos; at = text.find(kNoBreakSpace, at)) {
        // Each line ends in a line feed, so a character follows `at`. After the erase, `at` stands
        // on that line feed and the search goes on from there.
        const bool isWholeLine = (at == 0 || text[at - 1] == '\n') && text[at + 1] == '\n';
        if (isWholeLine) {
            text.erase(at, 1);
        } else {
            text[at] = ' ';
        }
    }
}

}  // namespace

CScanExportIterText::CScanExportIterText(const ScanExpPosRec& record, const ScanExpTextRequest& request, int maxLines)
    : m_source(record.text), m_request(AsRead(request)), m_maxLines(maxLines), m_end(record.text == nullptr) {
    Next();
}

bool CScanExportIterText::Next() {
    // The limit is tested before the read, so no line beyond it is taken from the source. Without
    // a text m_end is already set and the null source is not touched.
    m_end = m_end || (m_maxLines > 0 && m_count >= m_maxLines) || !m_source->ReadLine(m_request, m_count == 0, m_line);
    // Empty lines are passed over and do not count towards the limit. A line of one no-break space
    // is not empty yet, as it is resolved only below, and so comes out as an empty line.
    while (!m_end && m_line.IsEmpty()) {
        m_end = !m_source->ReadLine(m_request, false, m_line);
    }
    if (m_end) {
        return false;
    }
    ResolveNoBreakSpaces(m_line);
    ++m_count;
    return true;
}

chain CollectText(const ScanExpPosRec& record, const ScanExpTextRequest& request, int maxLines) {
    chain text;
    if (!record.text) {
        return text;
    }
    // Joining adds a blank where it takes a line feed away.
    std::string& lines = text.Str();
    lines.reserve(record.text->Length() + static_cast<std::size_t>(record.textLines));
    if (record.text->AppendWholeLines(AsRead(request), maxLines, lines)) {
        ResolveNoBreakSpacesOfLines(lines);
        return text;
    }
    for (CScanExportIterText reader(record, request, maxLines); !reader.IsEnd(); reader.Next()) {
        lines.append(reader.Line().View()).push_back('\n');
    }
    return text;
}

void ResolveNoBreakSpaces(chain& line) {
    const std::size_t first = line.View().find(kNoBreakSpace);
    if (first == std::string_view::npos) {
        return;
    }
    if (line.Len() == 1) {
        line.Empty();
    } else {
        line.CharReplace(kNoBreakSpace, ' ');
    }
}
