// Writes the single records of a GAEB 90 file, each only where its data kind has it.
#pragma once

#include <span>
#include <vector>

#include "base/gaeb90/oz_scheme.h"
#include "base/gaeb90/write/output.h"

namespace gaeb90 {

// What was handed over for the next element.
struct Attachments {
    std::vector<VunLvGaebTextLine> shortText;
    std::vector<VunLvGaebTextLine> longText;
    std::vector<VunLvGaebMengen> quantities;
    std::vector<chain> privateLines;

    void Clear() {
        shortText.clear();
        longText.clear();
        quantities.clear();
        privateLines.clear();
    }
};

// Datenaustauschphase.
enum class DataKind { Handover = 81, Estimate, Tender, Bid, SideBid, Award };

class RecordWriter {
public:
    // `header` holds the checked mask.
    RecordWriter(Output& output, VunLvGaebHeader header, bool longOz);

    void WriteHead(std::span<const VunLvGaebParagraph> regulations, const Attachments& attached);
    // `computed` is the LV's total as its positions give it, for a file with prices whose LV has none.
    void WriteEnd(std::span<const VunLvGaebParagraph> regulations, double computed);

    void WriteLos(const VunLvGaebPos& los, const Attachments& attached);
    void WriteLosEnd(std::string_view number, const VunLvGaebSums& sums);
    void WriteGroup(const VunLvGaebPos& group, std::string_view oz, const Attachments& attached);
    void WriteGroupEnd(std::string_view oz, const VunLvGaebSums& sums);
    void WritePosition(const VunLvGaebPos& position, std::string_view oz, const Attachments& attached);
    void WriteSubDescription(const VunLvGaebPos& element, const Attachments& attached);
    void WriteHint(const VunLvGaebPos& hint, const Attachments& attached);
    void WriteExecution(const VunLvGaebPos& element, const Attachments& attached);
    void WriteExecutionText(const VunLvGaebPos& element, const Attachments& attached);

    // What the position adds to the sums of its group, as the file gives its prices: 0 where it counts for nothing.
    double CountedTotal(const VunLvGaebPos& position) const;
    // A bid gives the sum of every group and Los; where the LV gave none, the sum of their positions is written.
    bool ComputesGroupSums() const { return IsBid(); }

private:
    void WriteOpening();
    void WriteNames();
    void WriteShareNames();
    void WriteRegulations(std::span<const VunLvGaebParagraph> paragraphs);

    void WritePositionStart(const VunLvGaebPos& position, std::string_view oz);
    void WriteForeignOz(const VunLvGaebPos& element, std::string_view oz);
    void WritePrice(const VunLvGaebPos& position, std::string_view oz);
    void WriteShares(const VunLvGaebPos& position, std::string_view oz);
    void WriteQuantities(const Attachments& attached, std::string_view oz);
    void WriteReference(const VunLvGaebPos& element);
    void WriteShortText(const Attachments& attached);
    void WriteLongText(const Attachments& attached);
    void WritePrivateLines(const Attachments& attached);

    void WriteWithOz(Line line, std::string_view oz);
    void WriteLongOz(std::string_view name, std::string_view oz);

    bool IsBid() const { return m_kind == DataKind::Bid; }
    bool HasBidPrices() const { return m_kind >= DataKind::Bid || (m_kind == DataKind::Tender && m_header.withPrices); }

    Output& m_output;
    VunLvGaebHeader m_header;
    DataKind m_kind;
    bool m_longOz;
    bool m_wrotePrices = false;
    int m_positions = 0;
};

}  // namespace gaeb90
