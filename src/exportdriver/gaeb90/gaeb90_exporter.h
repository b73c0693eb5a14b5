// The LV exporter for GAEB 90, its extension for long OZs, and the partner dialects WYX and OSTREL-SOFTWARE.
#pragma once

#include "base/gaeb90/layout.h"
#include "base/gaeb90/writer.h"
#include "exportdriver/exporter/exporter.h"
#include "exportdriver/gaeb/mark_losses.h"
#include "exportdriver/gaeb/unit_losses.h"
#include "exportdriver/gaeb90/lines.h"
#include "exportdriver/gaeb90/records.h"
#include "exportdriver/protocol/format_losses.h"
#include "lvmodel/driver/position_list.h"

// Hands each element with its lines to the base library's writer, which knows records, columns and group ends.
class CVunLvGAEB90ExpDriver : public CVunLvExpDriver {
public:
    using CVunLvExpDriver::CVunLvExpDriver;

protected:
    bool Open(const std::filesystem::path& path, LvExportType type) override;
    bool OutHeader(const CVunLvHeader& header) override;
    bool OutGruppe(const CVunLvGruppe& group) override;
    bool OutHinweistext(const CVunLvHinweistext& note) override;
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& execution) override;
    // A note or an execution description has no OZ: it is named once by the group that it stands in, "LV" at the top.
    void NameByGroup(PositionList& list, std::size_t& namedAt) const;
    bool OutPosition(const CVunLvPosition& position) override;
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) override;
    bool OutUB(const CVunLvUB& subDescription) override;
    bool Close(bool ok) override;

private:
    Gaeb90RecordOptions GetRecordOptions() const;
    int Depth(int level) const;
    Gaeb90TextLines GetLines(const LvDescription& description, LvTextPart part, std::size_t width);
    Gaeb90TextLines GetNoteLines(const LvDescription& description);
    // What of their formatting the texts made into lines since the last call lost.
    richtext::Formatting TakeLinesFormatting() { return std::exchange(m_linesFormatting, richtext::Formatting{}); }

    // These hand over what belongs to the next record.
    void PutLines(Gaeb90TextLines lines, VunLvGaebTextList list);
    void PutPrivateLines(const std::vector<chain>& lines);
    void PutUserAttributes(const LvUserAttributes& attributes);
    void PutDescription(const LvDescription& description, VunLvGaebPos& record);

    // Counts groups and positions in their order, and notes those whose numbers of alternatives the file cannot hold
    // where it writes them.
    void CountElement(const LvOzValue& oz, const LvAusfArt& art, bool writesAssignment);
    bool WritePosition(const CVunLvPosition& position, VunLvGaebPos record);
    void NoteZeroQuantity(const VunLvGaebPos& record, const gaeb90::QuantityColumns& at);
    bool Write(const VunLvGaebPos& record, const LvUserAttributes& attributes);
    // The format holds one catalogue assignment on a partial quantity, and no other.
    void NoteCatalogAssigns(const CVunLvPosition& position);

    VunLvGaebExpPtr m_writer;
    LvOzMask m_mask;
    bool m_withLose = false;
    // The format has no place for a predicted quantity (PredQty of GAEB DA XML).
    chain m_firstPredicted;
    int m_predictedCount = 0;
    // A lump sum has only its total there, which cannot carry a unit price when it is 0.
    chain m_firstLumpSumPriceDropped;
    int m_lumpSumPricesDropped = 0;
    std::size_t m_elements = 0;
    PositionList m_unheldAssignments;
    // A reader takes a written 0 for no quantity, unless the unit is "psch" (where none counts once).
    PositionList m_zeroQuantities;
    std::size_t m_zeroNamedAt = 0;  // the last element named there, counted from 1
    chain m_positionOz;             // of the last position, which names its sub-descriptions
    UnitLosses m_unitLosses;
    MarkLosses m_markLosses;
    PositionList m_catalogAssigns;     // of groups and positions, a sub-description's by its position
    std::size_t m_assignsNamedAt = 0;  // the last element named there
    PositionList m_splitAssignsCut;    // positions whose partial quantities have their catalogue id or code cut
    PositionList m_textAssigns;        // the groups whose notes or execution descriptions lose theirs
    std::size_t m_textAssignsNamedAt = 0;
    chain m_groupOz;  // of the group read last, which names the notes and execution descriptions in it
    bool m_headAssigns = false;
    PositionList m_bidderComments;
    PositionList m_subDescriptionPrices;  // by their positions
    std::size_t m_pricesNamedAt = 0;
    PositionList m_notesDropped;  // by their groups, where the phase has no notes
    std::size_t m_notesNamedAt = 0;
    PositionList m_titlesCut;          // groups whose title goes on beyond the lines of a group record
    PositionList m_changeOrderStatus;  // groups and positions whose change order has come to a status
    PositionList m_noteChangeOrders;   // the groups whose notes belong to a change order
    std::size_t m_noteChangeOrdersNamedAt = 0;
    PositionList m_executionChangeOrders;  // and those whose execution descriptions do
    std::size_t m_executionChangeOrdersNamedAt = 0;
    PositionList m_sharesDropped;  // positions with a fifth or sixth share of the unit price
    FormatLosses m_formatLosses;
    richtext::Formatting m_linesFormatting{};  // of the texts made into lines since it was named last
};
