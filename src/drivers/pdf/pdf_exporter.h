// The LV exporter of the PDF export: sets the report values of each LV object, chooses its kind of table line and
// prints the line through the page printer that the driver prepared. Each group's sums follow its last object, and
// the summary of the groups (Zusammenstellung) and the LV's totals close the report.
#pragma once

#include <memory>
#include <vector>

#include "exportdriver/exporter/exporter.h"
#include "exportdriver/protocol/format_losses.h"
#include "printing/page_generator.h"

class CVunLvLuLExpDriver : public CVunLvExpDriver, public CVunLlDruckenBasis {
public:
    using CVunLvExpDriver::CVunLvExpDriver;

    int OnNewPage() override;

protected:
    bool Open(const std::filesystem::path& path, LvExportType type) override;
    bool OutHeader(const CVunLvHeader& header) override;
    bool OutGruppe(const CVunLvGruppe& group) override;
    bool OutHinweistext(const CVunLvHinweistext& note) override;
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) override;
    bool OutPosition(const CVunLvPosition& position) override;
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) override;
    bool OutUB(const CVunLvUB& subDescription) override;
    // With `ok` ends the print and puts the PDF in place; without, drops it.
    bool Close(bool ok) override;

private:
    void Select(TextId kind);
    void Field(int id, const chain& text);
    void Flag(int id, bool on) { Field(id, on ? "1" : "0"); }
    void Variable(int id, const chain& text);
    void SetOrderValues(const CVunLvHeader& header);
    void SetPositionValues(const CVunLvPosition& position);
    void SetGroupValues(const CVunLvGruppe& group);
    // Prints the sums of each open group that does not hold `oz`; of all of them without one.
    bool EndGroups(const LvOzValue* oz);
    void SetTotals();
    // A call for bids, or an LV without any price so far, has fields to fill where its amounts would be.
    chain Amount(const LvNumber& amount) const;
    void SetTexts(int shortId, int flagId, int longId, const LvDescription& description);
    // Fails once the run has failed, so that a broken report never counts as exported.
    bool PrintLine();
    // Notes the text of the last position, or of a part of it, where it loses its formatting.
    void NoteLosses(const LvText& text);

    int m_mode = 0;  // 1 the LV, 2 an order
    bool m_callForBids = false;
    bool m_priced = false;
    LvSums m_totals;                                          // of the header
    std::vector<std::unique_ptr<CVunLvGruppe>> m_openGroups;  // the outermost first
    std::vector<std::unique_ptr<CVunLvGruppe>> m_summary;     // every group printed, in order
    // The report's fields take plain text.
    FormatLosses m_formatLosses;
    std::size_t m_elements = 0;  // groups and positions printed
    chain m_groupOz;             // of the last group, which names the notes and execution descriptions in it
    LvOzValue m_positionOz;      // of the last position, which names its sub-descriptions
};
