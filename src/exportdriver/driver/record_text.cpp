#include "exportdriver/driver/record_text.h"
#include "platform/os/code_page.h"

namespace {

// More than any scanned line has.
constexpr int kUnlimitedWidth = 1023;

}  // namespace

CScanExportIterText::CScanExportIterText(const ScanExpPosRec& record, const ScanExpTextRequest& request, int maxLines)
    : m_source(record.text), m_request(request), m_maxLines(maxLines), m_end(record.text == nullptr) {
    if (m_request.width <= 0) {
        m_request.width = kUnlimitedWidth;
        m_request.wrap = false;
        m_request.joinLines = false;
    }
    Next();
}

bool CScanExportIterText::Next() {
    m_end = m_end || (m_maxLines > 0 && m_count >= m_maxLines) || !m_source->ReadLine(m_request, m_count == 0, m_line);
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
    // Joining adds a blank where it takes a line feed away.
    if (record.text) {
        text.Str().reserve(record.text->Length() + static_cast<std::size_t>(record.textLines));
    }
    for (CScanExportIterText lines(record, request, maxLines); !lines.IsEnd(); lines.Next()) {
        text.Str().append(lines.Line().View()).push_back('\n');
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
