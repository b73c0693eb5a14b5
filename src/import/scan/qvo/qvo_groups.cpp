// The groups of a QVO file, with their totals and the hints between them.
#include "base/texts/texts.h"
#include "import/scan/qvo/qvo_import_driver.h"
#include "import/scan/qvo/qvo_records.h"
#include "import/scan/scan_import_texts.h"

using qvo::AddLine;
using qvo::IsType;
using qvo::kPriceDecimals;

// Takes a record already read. For E00 it also consumes the title lines and either the hints or
// the text items that follow; sub-groups come back through the loop in Import, so the nesting
// lives in m_outsideTotal, pushed at E00 and popped at E99. False means that writing failed.
bool CQvoImportDriver::ReadGroup(const CQvoLine& record) {
    if (IsType(record, "E99")) {
        // An E99 without an open group is tolerated, since pop_back on an empty vector is
        // undefined.
        if (!m_outsideTotal.empty()) {
            m_outsideTotal.pop_back();
        }
        return true;
    }
    // ReadGroupTotal has already taken this total by looking ahead from the E00.
    if (IsType(record, "E90")) {
        return true;
    }
    if (!IsType(record, "E00")) {
        AddMessage(VunResChainArgGet(QvoMsg::UnexpectedRecord, chain(m_file.GetPosition())));
        return true;
    }
    ScanImpGroup group;
    TakeOz(group, record, 3);
    const chain& area = record.GetField(2);
    group.area = area == "A"   ? ScanImpGroup::Area::Alternative
                 : area == "E" ? ScanImpGroup::Area::Optional
                               : ScanImpGroup::Area::None;
    CQvoLine next("");
    while (NextRecord(next)) {
        if (!IsType(next, "E12")) {
            m_file.Unget();
            break;
        }
        AddLine(group.title, next.GetField(1));
    }
    group.total = ReadGroupTotal();
    // An empty stack marks an outermost group, so this has to run before the push. Totals of 100
    // and 50 give 150; a third group without a total leaves none for the rest of the file.
    if (m_outsideTotal.empty() && group.area == ScanImpGroup::Area::None) {
        ++m_outerGroups;
        m_groupTotals = group.total.IsSet() && m_groupTotals ? std::optional(*m_groupTotals + group.total.GetValue())
                                                             : std::nullopt;
    }
    // A group inherits the mark: a plain group inside an alternative one stays outside the total
    // too.
    m_outsideTotal.push_back(group.area != ScanImpGroup::Area::None ||
                             (!m_outsideTotal.empty() && m_outsideTotal.back()));
    if (!WriteGroup(group)) {
        return false;
    }
    if (!NextRecord(next)) {
        return true;
    }
    if (IsType(next, "E20")) {
        m_file.Unget();
        return WriteGroupHint();
    }
    if (!IsType(next, "P20")) {
        m_file.Unget();
        return true;
    }
    do {
        if (!IsType(next, "P20")) {
            m_file.Unget();
            return true;
        }
        if (!ReadTextItem(next)) {
            return false;
        }
    } while (NextRecord(next));
    return true;
}

// The first total of this group's own depth; the totals of its sub-groups lie deeper. Its end ends the search, so
// that a group without a total does not take the one of the group after it.
LvNumber CQvoImportDriver::ReadGroupTotal() const {
    // Sub-groups cancel out: E00 gives 1, its E90 is ignored, its E99 gives 0, and the next E90 is
    // this group's own. An E99 at depth 0 gives -1 and stops.
    int depth = 0;
    chain room;
    for (int index = m_file.GetPosition(); index < m_file.GetLineCount(); ++index) {
        const std::string_view line = m_file.At(index);
        const std::string_view type = CQvoLine::TypeOf(line, room);
        if (type == "E00") {
            ++depth;
        } else if (type == "E99" && --depth < 0) {
            break;
        } else if (depth == 0 && type == "E90") {
            const CQvoLine record(line);
            double value = 0;
            return record.GetNumber(1, kPriceDecimals, value) == CsvNumber::Valid ? LvNumber(value) : LvNumber();
        }
    }
    return {};
}

bool CQvoImportDriver::WriteGroupHint() {
    ScanImpTextBlock hint;
    CQvoLine record("");
    while (NextRecord(record)) {
        if (!IsType(record, "E20")) {
            m_file.Unget();
            break;
        }
        AddLine(hint.longText, record.GetField(1));
    }
    return WriteHint(hint);
}
