// Finds the parts of a position in one line of text: OZ, kind, quantity, unit, prices, text and what is to be ignored.
#pragma once

#include "scanline/doc_position.h"
#include "scanline/line_record.h"

class CScanFormat;
class UnitList;

// Follows the format and the unit list as they change. It keeps nothing between lines and allocates nothing.
class LineRecognizer {
public:
    LineRecognizer(const CScanFormat& format, const UnitList& units, const ScanLineCounter& document)
        : m_format(format), m_units(units), m_document(document) {}

    // Renews the line's marks, flags and values from its text and its fixed marks.
    // False, with the line untouched, for the empty line behind the document's last one.
    // No column behind the first `markedColumns` has a mark, as the store tells when it reads the line.
    bool RecognizeLine(ScanLineRecord& line, int markedColumns = kScanLineColumns) const;
    // Whether recognising the line as it was read would leave it as it is, because its writer stored it so, as a
    // page's header line or as a line of the body, and the format places it on the page likewise.
    bool IsRecognizedAsStored(const ScanLineRecord& line) const;
    // The same, told by the head of the line as the store read it.
    bool IsRecognizedAsStored(const ScanLineHead& line) const;

private:
    template <typename Line>
    bool IsPlacedAsStored(const Line& line, ScanMarkCode firstMark) const;

    const CScanFormat& m_format;
    const UnitList& m_units;
    const ScanLineCounter& m_document;
};

// What recognition flags in a line for text under a fixed mark: long, short or hint text. None for a mark that is not
// fixed or of another class. A line wholly under one such mark takes this flag, unless it is a header or footer line.
ScanLineFlags FlagOfFixedText(ScanMarkCode mark);
