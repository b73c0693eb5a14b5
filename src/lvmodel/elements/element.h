// One item of LV information that has no place in the columns of a scanned text, and its tagged line.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "lvmodel/elements/element_table.h"
#include "lvmodel/values/date_time.h"
#include "scanline/columns.h"

struct ScanLineRecord;

// The value of the element Textfassung.
enum class ScanTextVersion : int { KurzLang = 1, Kurz = 2, Lang = 3 };

// Where an element stands in a text. The indices count from 0 and are -1 when unset.
struct ScanLvPlace {
    int tagStart = -1;  // the '<'
    int tagEnd = -1;    // the '>'
    int end = -1;       // the last character of the value; a flag has none

    ColumnRange Columns() const { return {tagStart + 1, (end < 0 ? tagEnd : end) + 1}; }
    // Marks these columns of the line as LV information and blanks them in the text that is being recognised.
    void MarkInLine(ScanLineRecord& line, std::span<char> workingText) const;
};

// A plain value. Its subclasses (typed_elements.h) only build the value text, so a copy of the base loses nothing.
class CScanLvElement {
public:
    CScanLvElement() = default;
    // The lines of the text become the parts of the value.
    CScanLvElement(ScanLvCode code, std::string_view text);

    ScanLvCode GetCode() const { return m_code; }
    ScanLvKind GetKind() const { return m_kind; }
    const chain& GetValue() const { return m_value; }
    // The number of the scanned line; 0 when it is not known.
    int GetLine() const { return m_line; }
    void SetLine(int line) { m_line = line; }
    const ScanLvPlace& GetPlace() const { return m_place; }

    // Whether there is nothing to write.
    bool IsEmpty() const;
    // The tag, and the value behind the width of the longest tag.
    chain ToText() const;
    // Takes the value from the text that the tag was found in.
    void ParseValue(std::string_view text, const ScanLvPlace& place);
    void MarkInLine(ScanLineRecord& line, std::span<char> workingText) const { m_place.MarkInLine(line, workingText); }

    // Adds " | " and the text; a last part only when it is not empty.
    void AppendValue(std::string_view text, bool isLast);

    // The parts between the '|', trimmed. They count from 1, and a missing one is empty.
    std::vector<chain> SplitValues() const;
    chain GetPart(int number) const;
    double GetPartAsDouble(int number) const;
    LvDateTime GetPartAsDate(int number) const;
    // The parts from the third on, one on each line.
    chain GetRestText() const;

    // The whole value.
    double GetDouble() const;
    int GetInt() const;
    LvDateTime GetDate() const;
    bool HasDate() const { return !GetDate().IsEmpty(); }
    ScanTextVersion GetTextVersion() const;
    // Without the single quotes that keep the blanks at the ends of a FremdOz.
    chain GetOz() const;

    bool operator==(const CScanLvElement& other) const;

protected:
    CScanLvElement(ScanLvCode code, ScanLvKind kind, chain value = {})
        : m_code(code), m_kind(kind), m_value(std::move(value)) {}

private:
    friend CScanLvElement CreateScanLvElement(ScanLvCode code);

    ScanLvCode m_code = ScanLvCode::None;
    ScanLvKind m_kind = ScanLvKind::Text;
    chain m_value;
    int m_line = 0;
    ScanLvPlace m_place;
};

// An element of the kind that the table names, with an empty value.
CScanLvElement CreateScanLvElement(ScanLvCode code);

struct ScanLvTag {
    ScanLvCode code;
    ScanLvPlace place;
};

// The first known tag of a text. It allocates nothing, for recognition asks this of every line.
std::optional<ScanLvTag> FindScanLvTag(std::string_view text);

// The element of the first known tag.
std::optional<CScanLvElement> ScanLvElementFromText(std::string_view text);

// The element that recognition marked in the line, with the line's number.
std::optional<CScanLvElement> ScanLvElementFromLine(const ScanLineRecord& line);
