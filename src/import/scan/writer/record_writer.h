// Lays out the records of an LV as lines that the built-in import formats recognise.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "import/scan/writer/line_writer.h"
#include "import/scan/writer/records.h"
#include "lvmodel/driver/position_list.h"

// The pending LV object, if there is one, is hung on the first line of the record.
class ScanRecordWriter : public ScanLineWriter {
public:
    bool WriteHeader(const ScanImpHeader& header);
    bool WriteGroup(const ScanImpGroup& group);
    // Surcharge positions too.
    bool WritePosition(const ScanImpPosition& position);
    bool WriteUB(const ScanImpUB& subDescription);
    bool WriteAusfBeschreibung(const ScanImpAusfBeschreibung& description);
    bool WriteHint(const ScanImpTextBlock& hint);
    // A text that belongs to no position, such as a preliminary remark.
    bool WriteLongText(std::string_view text);

    // Notes a fault of the file that does not stop the import.
    virtual void AddMessage(chain text) = 0;

protected:
    void StartRecords();
    // Enters the units that were new into the unit list: without them their quantities would not be recognised.
    void StoreNewUnits();
    // An LV that declares only short or only long texts may have both, and the export would drop the others.
    // Must not be called inside the appending transaction.
    void CorrectTextVersion();
    bool PricesWritten() const { return m_pricesWritten; }
    // One message for all the positions whose quantity or unit price had more decimals than the lines keep.
    void NameRoundedPositions();

    // The lines at the top of the LV that say what kind of file it came from.
    virtual bool WriteFileTypeInfo() = 0;

private:
    bool WriteElements(std::initializer_list<CScanLvElement> elements);
    bool WriteText(const ScanImpTextBlock& block, ScanMarkCode shortMark, ScanMarkCode longMark);
    bool WriteBanner(std::string_view text, ScanMarkCode mark);
    bool WriteHeaderElements(const ScanImpHeader& header);
    bool WritePositionElements(const ScanImpPosition& position);
    bool WritePartialQuantities(const ScanImpPosition& position);

    bool StartOzLine(std::string_view oz);
    void PutQuantity(LvNumber quantity, std::string_view unit);
    void PutPrice(std::initializer_list<std::string_view> pieces, int column, bool totalOnly);
    void NoteUnit(std::string_view unit);
    void NoteTexts(const ScanImpTextBlock& text);
    void CheckDecimals(const ScanImpPosition& position);

    std::size_t m_positions = 0;  // written so far, which numbers them for the runs of rounded ones
    PositionList m_rounded;
    int m_ozWidth = 0;  // of the longest OZ that the LV's mask permits
    bool m_pricesWritten = false;
    ScanTextVersion m_textVersion = ScanTextVersion::KurzLang;
    int m_textVersionLine = 0;
    bool m_hasUndeclaredTexts = false;
    std::set<std::string> m_newUnitKeys;  // in lower case, as units are compared
    std::vector<std::string> m_newUnits;
    static constexpr std::size_t kKnownUnitsKept = 16;
    std::vector<std::string> m_knownUnits;  // that the unit list knows, as they stand in the records
};
