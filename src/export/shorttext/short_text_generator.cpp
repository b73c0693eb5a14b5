/*
 * Marks short texts in the document by building its records one after another and letting the
 * export driver look at each before the marking. Earlier marks are cleared first, either the whole
 * short text group or only the generated ones, and the lines are recognised anew on the way. The
 * records are then read and marked inside one transaction on the stored lines, so pending edits
 * are flushed before it and the view is reloaded after it.
 */
#include "export/shorttext/short_text_generator.h"

#include <algorithm>

#include "base/texts/texts.h"
#include "export/drivers/export_driver.h"
#include "export/records/record_builder.h"
#include "export/shorttext/short_text_texts.h"
#include "platform/host/progress.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"

namespace {

constexpr std::string_view kSection = "Kurztext";
constexpr std::string_view kMaxLinesKey = "ZeilenInPosition";
constexpr std::string_view kReplaceKey = "Ersetzen";

// The first line from `lineNo` on that starts a record; 0 when none does.
int FindRecordStart(ScanDbLvtxtAccess& store, int lineNo) {
    // Needs an open transaction on the store, and ends at the first line that cannot be read.
    for (ScanLineRecord line; store.Read(lineNo, line); ++lineNo) {
        if (line.Has(ScanLineFlags::RecordStart)) {
            return lineNo;
        }
    }
    return RecordBuilder::kEnd;
}

}  // namespace

ShortTextSettings ShortTextSettings::Load(const CScanApp& app) {
    // A stored number outside the range is pulled to its nearest limit, so -3 becomes 0; a missing
    // one gives 1.
    return {.maxLines = std::clamp(app.GetProfileInt(kSection, kMaxLinesKey, 1), 0, kMaxLines),
            .replace = app.GetProfileInt(kSection, kReplaceKey, 0) != 0};
}

void ShortTextSettings::Save(const CScanApp& app) const {
    app.WriteProfileInt(kSection, kMaxLinesKey, maxLines);
    app.WriteProfileInt(kSection, kReplaceKey, replace ? 1 : 0);
}

CKurzTextGenerate::CKurzTextGenerate(CScanDoc& document, LoadedExportDriver& driver, OzLevels levels)
    : m_document(document), m_driver(driver), m_levels(levels) {}

bool CKurzTextGenerate::ClearMarks(int firstLine, int lastLine, bool all) {
    const WaitCursor wait;
    m_document.FlushLines();
    bool removed = false;
    for (CScanDbLvIter lines(m_document.SequentialAccess(), LvtxtMode::ReadRewrite, firstLine);
         !lines.End() && lines.Line().lineNo <= lastLine; lines.Next()) {
        ScanLineRecord& line = lines.Line();
        // The compound assignment evaluates its right side for each line, so marks go on being
        // cleared after the first hit.
        removed |=
            all ? line.ClearMarksMasked(1, kScanLineColumns, ScanMarkCode::Kurztext, ScanMarkMask::Group)
                : line.ClearMarksMasked(1, kScanLineColumns, ScanMarkCode::KurztextGenerated, ScanMarkMask::Exact);
        // The records are built from the stored lines, which must have been recognised.
        m_document.RecognizeLine(line);
        // Lines without marks are written too, since the recognition has to reach the store.
        lines.Rewrite();
    }
    m_document.ReloadLines();
    return removed;
}

bool CKurzTextGenerate::Generate(const ShortTextSettings& settings) {
    m_document.FlushLines();
    const int lineCount = m_document.GetLineCount();
    Progress progress(VunResText(ShortTextMsg::Generating));
    progress.SetRange(0, lineCount);
    // Done before the transaction below opens, as it walks and rewrites the lines through an
    // iterator of its own.
    ClearMarks(1, lineCount, settings.replace);

    bool marked = false;
    {
        ScanDbLvtxtAccess& store = m_document.SequentialAccess();
        const LvtxtTransaction transaction(store, LvtxtMode::ReadRewrite);
        RecordBuilder builder(m_document, m_levels.GroupLevels());
        // Without a transaction the loop does not run and the result is false, though the old
        // marks are gone by then.
        for (int lineNo = transaction ? FindRecordStart(store, 1) : RecordBuilder::kEnd;
             lineNo != RecordBuilder::kEnd;) {
            progress.SetPos(lineNo);
            const int next = builder.BuildPositionRecord(lineNo);
            // The driver sees the record before the marking, which works on the builder's same
            // record.
            m_driver.KTextCheck(builder.Record());
            marked |= builder.MarkGeneratedShortText(settings.maxLines) > 0;
            // The next record's start less one is the last line of this one: if the next begins at
            // 20, the progress stands at 19. After the last record it goes to the full count.
            progress.SetPos(next == RecordBuilder::kEnd ? lineCount : next - 1);
            lineNo = next;
        }
    }
    m_document.ReloadLines();
    return marked;
}
