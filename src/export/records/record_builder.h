// Assembles export records from the marked lines of a document.
#pragma once

#include <optional>
#include <vector>

#include "export/records/record_text.h"
#include "lvmodel/elements/lv_objects.h"
#include "scanline/line_record.h"

class CScanDoc;
class ScanDbLvtxtAccess;

// It takes the lines as they are stored, so they must have been recognised. The caller keeps a transaction open on the
// document's sequential access. There is one record, which each Build refills.
class RecordBuilder {
public:
    // A line number that stands for the end of the document.
    static constexpr int kEnd = 0;

    RecordBuilder(CScanDoc& document, int groupLevels);
    RecordBuilder(const RecordBuilder&) = delete;
    RecordBuilder& operator=(const RecordBuilder&) = delete;

    const ScanExpPosRec& Record();

    // The head carries the LV information above the first OZ. Unlike the others, it may recognise the lines itself.
    void BuildHead(bool recognize);
    // These two return the line at which the next record begins. A preamble without text lines is not to be sent.
    int BuildPreamble();
    int BuildPositionRecord(int lineNo);
    // The next hint text among the lines of the last preamble or position; false when there is none left.
    bool BuildHintText();
    void BuildEnd() { ResetExportRecord(ScanExpRecKind::LvEnd); }
    // Lets the document go of the object of the record that was built last, unless that is the LV's header, which the
    // driver keeps looking at until the end.
    void ReleaseObject();
    // Lets the driver take over the object that ReleaseObject will let go of.
    void OfferObject();

    // Text that recognition found, and none of it marked as short text.
    bool NeedsShortText() const { return m_hasRecognizedText && !m_hasShortText; }
    // Makes what the driver has just read the short text, in the record and in the document.
    bool MarkConsumedAsShortText();
    // For the short-text generation: marks what the driver has just read in at most `maxLines` lines of the document,
    // passing over a line of which it read a single character. Gives the number of lines marked.
    int MarkGeneratedShortText(int maxLines);

private:
    enum class ShortTextMarking { NoLine, Marked, Failed };

    bool ReadLine(int lineNo);
    ShortTextMarking MarkShortText(const RecordText::Line& line);
    void TakeObject();
    void ResetExportRecord(ScanExpRecKind kind);
    void TakeOz();
    void TakeQuantity();
    void TakePrices();
    void TakeText(bool longTextOnly);
    void TakeHintText();
    void TakeElement();
    void TakeKind(bool isFirstLine);
    void ApplyKind(ScanPositionKind kind);
    void AddRun(ColumnRange run, ScanMarkCode shortText);
    void NoteHintLine();
    std::optional<CScanLvElement> FindStLNrAbove(int lineNo);
    void FindNextOz();

    CScanDoc& m_document;
    ScanDbLvtxtAccess& m_store;
    int m_groupLevels;

    ScanLineRecord m_line;
    // Where the marks of m_line end as it was read; all columns once recognition has marked it anew.
    int m_markedColumns = kScanLineColumns;
    ScanExpPosRec m_record;
    CScanLvObjects::Handle m_object = 0;  // that of the record
    RecordText m_text;
    std::vector<CScanLvElement> m_elements;
    bool m_hasShortText = false;
    bool m_hasRecognizedText = false;

    ScanPositionKind m_pendingKind = ScanPositionKind::None;  // found in this record, and not yet given to one
    bool m_hasTextAfterKind = false;                          // position text follows the pending kind's line
    bool m_hasPricesBeforeKind = false;                       // and the record's prices came before it
    ScanPositionKind m_carriedKind = ScanPositionKind::None;  // left over for the next position
    int m_firstHintLine = 0;                                  // the first one that has not been sent; 0 for none
    int m_nextOzLine = 0;                                     // the line whose OZ the record's nextParts hold
    int m_lastHintLine = 0;
};
